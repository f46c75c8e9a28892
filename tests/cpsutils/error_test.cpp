#include "lib/cpsutils/include/error.h"
#include "lib/cpsutils/include/error_info.h"
#include "platform/installer_exception.h"
#include "support/source_line.h"

#include <gtest/gtest.h>

#include <stdexcept>

TEST(Error, WhatIsTheNarrowMessageAndThrowSiteIsFixed) {
    try {
        cpsutils::ThrowError(L"unknown product");
        FAIL() << "no throw";
    } catch (const cpsutils::error& e) {
        EXPECT_STREQ("unknown product", e.what());
        EXPECT_EQ(L"unknown product", e.message());
        EXPECT_EQ("lib\\cpsutils\\include\\error", e.file());
        // The line of ThrowError's declaration, however the header changes.
        EXPECT_EQ(LineContaining("lib/cpsutils/include/error.h", "void ThrowError("), e.line());
    }
}

// The top-level handler decodes what() as UTF-8; the ANSI code page (1252 under Wine here) has no
// Cyrillic letters and gives the umlaut another byte.
TEST(Error, WhatIsUtf8WhateverTheCodePage) {
    try {
        cpsutils::ThrowError(L"unknown product for Jürgen Дмитрий");
        FAIL() << "no throw";
    } catch (const cpsutils::error& e) {
        EXPECT_STREQ(u8"unknown product for Jürgen Дмитрий", e.what());
    }
}

TEST(Error, InstallerExceptionKeepsItsMessageButWhatIsGeneric) {
    const libminiinstaller::CException e(L"Open package");
    EXPECT_STREQ("Unknown exception", e.what());
    EXPECT_EQ(L"Open package", e.message());
    const libminiinstaller::CException empty(L"");
    EXPECT_STREQ("Unknown exception", empty.what());
}

TEST(ErrorInfo, EveryKindHasItsIdsAndOthersThrow) {
    struct Row {
        int kind;
        const wchar_t* title;
        const wchar_t* description;
    };
    const Row rows[] = {
        {0, L"", L""},
        {1, L"MI_DOWNLOAD_ERROR_TITLE", L"MI_DOWNLOAD_ERROR_DESCR"},
        {2, L"MI_INTERRUPT_TITLE", L"MI_INTERRUPT_DESCR"},
        {3, L"MI_PPT_NOT_INSTALLED_ERROR_TITLE", L"MI_PPT_NOT_INSTALLED_ERROR_DESCR"},
        {4, L"MI_PPT_2003_ONLY_ERROR_TITLE", L"MI_PPT_2003_ONLY_ERROR_DESCR"},
    };
    for (const auto& row : rows) {
        const auto ids = cpsutils::GetErrorInfo(row.kind);
        EXPECT_EQ(row.title, ids.first) << "kind " << row.kind;
        EXPECT_EQ(row.description, ids.second) << "kind " << row.kind;
    }
    for (int kind : {5, -1}) {
        try {
            cpsutils::GetErrorInfo(kind);
            ADD_FAILURE() << "kind " << kind << " did not throw";
        } catch (const std::runtime_error& e) {
            EXPECT_STREQ("GetErrorInfo() - invalid error type", e.what());
        }
    }
}
