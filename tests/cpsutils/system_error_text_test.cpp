#include "lib/cpsutils/include/system_error_text.h"

#include <gtest/gtest.h>

TEST(SystemErrorText, KnownCodeHasTextWithoutTrailingLineBreak) {
    const std::wstring text = cpsutils::GetSystemErrorText(ERROR_FILE_NOT_FOUND);
    ASSERT_FALSE(text.empty());
    EXPECT_NE(L'\n', text.back());
    EXPECT_NE(L'\r', text.back());
    EXPECT_NE(std::wstring::npos, text.find(L"ile")) << std::string(text.begin(), text.end());
}

TEST(SystemErrorText, WindowsInstallerCodesShareTheSpace) {
    EXPECT_FALSE(cpsutils::GetSystemErrorText(1603).empty());
}

TEST(SystemErrorText, UnknownCodeIsEmpty) {
    EXPECT_EQ(L"", cpsutils::GetSystemErrorText(0x2FFFFFFF));
}
