#include "lib/i18n/placeholders.h"

#include <gtest/gtest.h>

using libi18nlite::ApplyPlaceholders;
using libi18nlite::PlaceholderMap;
using libi18nlite::ReplaceAll;

TEST(Placeholders, ReplaceAll) {
    struct Case {
        const wchar_t* text;
        const wchar_t* placeholder;
        const wchar_t* value;
        const wchar_t* result;
    } const cases[] = {
        {L"{PRODUCT}{PRODUCT}", L"{PRODUCT}", L"X", L"XX"},
        {L"Install {PRODUCT} to:", L"{PRODUCT}", L"Corvane Demo 9", L"Install Corvane Demo 9 to:"},
        {L"a {PRODUCT} b", L"{PRODUCT}", L"{PRODUCT}", L"a {PRODUCT} b"},  // the value is not searched again
        {L"a{PRODUCT", L"{PRODUCT}", L"X", L"a{PRODUCT"},
        {L"{product}", L"{PRODUCT}", L"X", L"{product}"},
        {L"text", L"", L"X", L"text"},
        {L"{A}{A}{A}", L"{A}{A}", L"-", L"-{A}"},  // occurrences do not overlap
        {L"", L"{A}", L"X", L""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.result, ReplaceAll(c.text, c.placeholder, c.value)) << c.text;
        std::wstring inPlace = c.text;
        libi18nlite::ReplaceAllInPlace(inPlace, c.placeholder, c.value);
        EXPECT_EQ(c.result, inPlace) << c.text;
    }
}

TEST(Placeholders, ApplyPlaceholdersWalksKeysInAscendingOrder) {
    // {PRODUCT} < {SP_VERSION} < {WINDOWS_NAME}: a product name holding {WINDOWS_NAME} is filled in
    // later, one holding {PRODUCT} is not.
    const PlaceholderMap placeholders = {
        {L"{WINDOWS_NAME}", L"XP"}, {L"{PRODUCT}", L"Demo {WINDOWS_NAME} {PRODUCT}"}, {L"{SP_VERSION}", L"3"}};
    EXPECT_EQ(L"Demo XP {PRODUCT} needs XP SP3",
              ApplyPlaceholders(L"{PRODUCT} needs {WINDOWS_NAME} SP{SP_VERSION}", placeholders));
    EXPECT_EQ(L"no placeholders", ApplyPlaceholders(L"no placeholders", placeholders));
}
