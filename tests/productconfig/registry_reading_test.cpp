#include "lib/productconfig/registry_reading.h"

#include "support/scratch_key.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using corvaneutils::storage::ParseRegistryNumber;
using corvaneutils::storage::QueryDwordValue;
using corvaneutils::storage::ReadRegistryText;

namespace {

constexpr std::uint32_t kDefaultNumber = 0xFFFFFFFF;
const std::wstring kDefaultText = L"<default>";

std::vector<BYTE> Bytes(const std::wstring& text, std::size_t extraZeros) {
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(text.data()),
                            reinterpret_cast<const BYTE*>(text.data() + text.size()));
    bytes.insert(bytes.end(), extraZeros * sizeof(wchar_t), 0);
    return bytes;
}

std::vector<BYTE> DwordBytes(DWORD value) {
    return std::vector<BYTE>(reinterpret_cast<const BYTE*>(&value), reinterpret_cast<const BYTE*>(&value + 1));
}

struct ValueCase {
    const char* name;
    DWORD type;
    std::vector<BYTE> data;
    std::uint32_t number;  // QueryDwordValue with kDefaultNumber
    std::wstring text;     // ReadRegistryText with kDefaultText
};

// Values of every type and shape; each row is written to the registry and read back both ways.
std::vector<ValueCase> ValueCases() {
    const std::wstring big(70000, L'7');  // larger than either read buffer
    std::vector<BYTE> oddText = Bytes(L"15", 0);
    oddText.push_back('9');  // half a character at the end
    return {
        {"dword", REG_DWORD, DwordBytes(42), 42, L"2a"},
        {"dword zero", REG_DWORD, DwordBytes(0), 0, L"0"},
        {"dword all ones", REG_DWORD, DwordBytes(0xFFFFFFFF), 0xFFFFFFFF, L"ffffffff"},
        {"dword longer than four bytes", REG_DWORD, {0x10, 0, 0, 0, 0xEE, 0xEE}, 16, L"10"},
        {"dword shorter than four bytes", REG_DWORD, {0x10, 0x00}, kDefaultNumber, kDefaultText},
        {"dword with no bytes", REG_DWORD, {}, kDefaultNumber, kDefaultText},
        {"text decimal", REG_SZ, Bytes(L"123", 1), 123, L"123"},
        {"text hexadecimal", REG_SZ, Bytes(L"0x1F", 1), 31, L"0x1F"},
        {"text hash hexadecimal", REG_SZ, Bytes(L"#10", 1), 16, L"#10"},
        {"text trailing letters", REG_SZ, Bytes(L"12abc", 1), 12, L"12abc"},
        {"text not a number", REG_SZ, Bytes(L"abc", 1), 0, L"abc"},
        {"text minus one", REG_SZ, Bytes(L"-1", 1), 0xFFFFFFFF, L"-1"},
        {"text empty with terminator", REG_SZ, Bytes(L"", 1), 0, L""},
        {"text with no bytes", REG_SZ, {}, 0, L""},
        {"text without terminator", REG_SZ, Bytes(L"77", 0), 77, L"77"},
        {"text with odd byte count", REG_SZ, oddText, 15, L"15"},
        {"text with embedded zero", REG_SZ, Bytes(std::wstring(L"5\0" L"6", 3), 1), 5, L"5"},
        {"text non-ASCII", REG_SZ, Bytes(L"\u00e9\U0001F600", 1), 0, L"\u00e9\U0001F600"},
        {"expandable text is not expanded", REG_EXPAND_SZ, Bytes(L"%WINDIR%", 1), 0, L"%WINDIR%"},
        {"expandable number", REG_EXPAND_SZ, Bytes(L"8", 1), 8, L"8"},
        {"multi-string first string", REG_MULTI_SZ, Bytes(std::wstring(L"9\0" L"3", 3), 2), 9, L"9"},
        {"text larger than the buffers", REG_SZ, Bytes(big, 1), kDefaultNumber, kDefaultText},
        {"binary", REG_BINARY, {'4', 0, '2', 0, 0, 0}, kDefaultNumber, kDefaultText},
        {"empty binary", REG_BINARY, {}, kDefaultNumber, kDefaultText},
        {"big-endian dword", REG_DWORD_BIG_ENDIAN, {0, 0, 0, 7}, kDefaultNumber, kDefaultText},
        {"qword", REG_QWORD, {7, 0, 0, 0, 0, 0, 0, 0}, kDefaultNumber, kDefaultText},
        {"none", REG_NONE, {}, kDefaultNumber, kDefaultText},
    };
}

class RegistryReadingTest : public ::testing::Test {
protected:
    testing_support::ScratchKey scratch_{HKEY_CURRENT_USER, L"RegistryReading"};

    platform::UniqueRegKey Open() const {
        platform::UniqueRegKey key;
        EXPECT_EQ(ERROR_SUCCESS,
                  testing_support::RealRegistry().OpenKey(scratch_.Root(), scratch_.Path(), KEY_READ, key));
        return key;
    }
};

TEST_F(RegistryReadingTest, ReadsEveryValueTypeAsNumberAndAsText) {
    const auto cases = ValueCases();
    for (const auto& row : cases) {
        const std::wstring name(row.name, row.name + std::char_traits<char>::length(row.name));
        scratch_.SetRaw(L"", name, row.type, row.data.data(), row.data.size());
    }
    const auto key = Open();
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const std::wstring name(row.name, row.name + std::char_traits<char>::length(row.name));
        EXPECT_EQ(row.number, QueryDwordValue(key.get(), name, kDefaultNumber));
        EXPECT_EQ(row.text, ReadRegistryText(key.get(), name, kDefaultText));
    }
}

TEST_F(RegistryReadingTest, MissingValueOrUnopenedKeyGivesTheDefault) {
    const auto key = Open();
    EXPECT_EQ(5u, QueryDwordValue(key.get(), L"missing", 5));
    EXPECT_EQ(L"fallback", ReadRegistryText(key.get(), L"missing", L"fallback"));
    EXPECT_EQ(5u, QueryDwordValue(nullptr, L"missing", 5));
    EXPECT_EQ(L"fallback", ReadRegistryText(nullptr, L"missing", L"fallback"));
}

TEST_F(RegistryReadingTest, BufferLimitsAreExact) {
    // Both buffers hold 131072 bytes: 65535 characters and a terminator fit, one more does not.
    scratch_.SetText(L"", L"fits", std::wstring(65535, L'7'));
    scratch_.SetText(L"", L"tooLong", std::wstring(65536, L'7'));
    const auto key = Open();
    EXPECT_TRUE(ReadRegistryText(key.get(), L"fits", L"") == std::wstring(65535, L'7'));
    EXPECT_EQ(L"default", ReadRegistryText(key.get(), L"tooLong", L"default"));
    EXPECT_EQ(INT32_MAX, static_cast<std::int32_t>(QueryDwordValue(key.get(), L"fits", 9)));
    EXPECT_EQ(9u, QueryDwordValue(key.get(), L"tooLong", 9));

    // A default longer than the usual buffer makes room for a longer value.
    EXPECT_TRUE(ReadRegistryText(key.get(), L"tooLong", std::wstring(80000, L'd')) == std::wstring(65536, L'7'));
}

TEST(ParseRegistryNumberTest, FollowsPrefixesAndWcstolRules) {
    struct Case {
        const wchar_t* text;
        std::int32_t expected;
    } const cases[] = {
        {L"", 0},
        {L"0", 0},
        {L"42", 42},
        {L"  42", 42},
        {L"+7", 7},
        {L"-559038737", -559038737},
        {L"0x", 0},        // too short for a prefix: decimal 0, then stops at x
        {L"0xff", 255},
        {L"0XfF", 255},
        {L"0x-10", -16},   // wcstol takes the sign after the prefix too
        {L"0xzz", 0},
        {L"#", 0},
        {L"#ff", 255},
        {L"#0x1f", 31},    // wcstol in base 16 accepts its own prefix
        {L" 0x1F", 0},     // prefix only at the very start; decimal reading stops at x
        {L"12abc", 12},
        {L"0xdeadbeef", INT32_MAX},
        {L"3735928559", INT32_MAX},
        {L"-99999999999", INT32_MIN},
        {L"2147483647", INT32_MAX},
        {L"-2147483648", INT32_MIN},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.text)));
        EXPECT_EQ(row.expected, ParseRegistryNumber(row.text));
    }
}

}  // namespace
