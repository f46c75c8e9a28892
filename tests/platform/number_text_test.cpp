// Whole numbers as text: the same characters as the C library's "%d", "%u" and "%0<n>x" give.
#include "platform/number_text.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <cstdio>
#include <cwchar>

namespace {

template <typename Integer>
std::wstring Printf(const wchar_t* format, Integer value) {
    wchar_t text[64] = {};
    std::swprintf(text, sizeof(text) / sizeof(text[0]), format, value);
    return text;
}

}  // namespace

TEST(NumberText, DecimalIsWhatPrintfGivesAtTheEndsOfEachType) {
    for (const int value : {0, 7, -7, 10, 1234567, INT_MAX, INT_MIN}) {
        EXPECT_EQ(Printf(L"%d", value), platform::DecimalText(value)) << value;
    }
    for (const unsigned value : {0u, 9u, 4294967295u}) {
        EXPECT_EQ(Printf(L"%u", value), platform::DecimalText(value)) << value;
    }
    EXPECT_EQ(L"-9223372036854775808", platform::DecimalText(INT64_MIN));
    EXPECT_EQ(L"18446744073709551615", platform::DecimalText(UINT64_MAX));
}

TEST(NumberText, HexadecimalIsPaddedToTheMinimumAndNeverCut) {
    const struct {
        unsigned value;
        size_t digits;
        platform::HexDigits letters;
        const wchar_t* format;
    } cases[] = {
        {0, 1, platform::HexDigits::Lower, L"%x"},
        {0x409, 4, platform::HexDigits::Lower, L"%04x"},
        {0x4b0, 4, platform::HexDigits::Lower, L"%04x"},
        {0xA, 2, platform::HexDigits::Upper, L"%02X"},
        {0x80070005u, 8, platform::HexDigits::Upper, L"%08X"},
        {0x12345, 2, platform::HexDigits::Upper, L"%02X"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Printf(c.format, c.value), platform::HexText(c.value, c.digits, c.letters)) << c.format;
    }
}
