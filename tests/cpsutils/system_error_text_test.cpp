#include "lib/cpsutils/include/system_error_text.h"

#include <gtest/gtest.h>
#include <wininet.h>

#include <string>

namespace {

using cpsutils::ErrorTextKind;
using cpsutils::GetErrorText;

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

TEST(SystemErrorText, KnownCodeHasTextWithoutTrailingLineBreak) {
    const std::wstring text = cpsutils::GetSystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(L'\n', text.back());
    EXPECT_NE(L'\r', text.back());
    EXPECT_NE(std::wstring::npos, text.find(L"ile")) << Narrow(text);
}

TEST(SystemErrorText, WindowsInstallerCodesShareTheSpace) {
    EXPECT_FALSE(cpsutils::GetSystemErrorText(1603).empty());
}

TEST(SystemErrorText, UnknownCodeIsEmpty) {
    EXPECT_EQ(L"", cpsutils::GetSystemErrorText(0x2FFFFFFF));
    EXPECT_EQ(L"", GetErrorText(0x2FFFFFFF, ErrorTextKind::Internet));
}

// The same system text either way; the internet lookup keeps the line break the table ends it with.
TEST(InternetErrorText, SystemCodesKeepTheirLineBreak) {
    const std::wstring system = cpsutils::GetSystemErrorText(ERROR_FILE_NOT_FOUND);
    const std::wstring internet = GetErrorText(ERROR_FILE_NOT_FOUND, ErrorTextKind::Internet);
    EXPECT_EQ(0u, internet.find(system)) << Narrow(internet);
    ASSERT_FALSE(internet.empty());
    EXPECT_EQ(L'\n', internet.back());
}

TEST(InternetErrorText, InternetCodesComeFromWinInetsTable) {
    for (const DWORD code : {ERROR_INTERNET_TIMEOUT, ERROR_INTERNET_NAME_NOT_RESOLVED, ERROR_INTERNET_CANNOT_CONNECT}) {
        EXPECT_FALSE(GetErrorText(code, ErrorTextKind::Internet).empty()) << code;
    }
}

}  // namespace
