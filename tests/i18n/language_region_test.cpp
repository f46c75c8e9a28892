#include "lib/i18n/language_region.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace cvinfo;

namespace {

// The text of the std::out_of_range that `call` throws, or "" when it throws nothing.
template <typename Call>
std::string MappingFailure(Call call) {
    try {
        call();
    } catch (const std::out_of_range& error) {
        return error.what();
    }
    return "";
}

}  // namespace

TEST(LanguageCodes, EveryLanguageRoundTripsThroughItsSettingCode) {
    struct Row {
        const wchar_t* setting;
        CorvaneLang language;
        int value;
        const wchar_t* twoLetter;
        const wchar_t* suffix;
    } const rows[] = {
        {L"en", CorvaneLang::English, 0, L"en", L""},
        {L"ru", CorvaneLang::Russian, 1, L"ru", L"ru"},
        {L"fr", CorvaneLang::French, 2, L"fr", L"fr"},
        {L"de", CorvaneLang::German, 4, L"de", L"de"},
        {L"es", CorvaneLang::Spanish, 3, L"es", L"es"},
        {L"zhcn", CorvaneLang::ChineseSimplified, 7, L"cn", L"cn"},
        {L"zhtw", CorvaneLang::ChineseTraditional, 5, L"tw", L"tw"},
        {L"jp", CorvaneLang::Japanese, 6, L"jp", L"jp"},
        {L"pt", CorvaneLang::Portuguese, 8, L"pt", L"pt"},
    };
    for (const Row& row : rows) {
        const CorvaneLang language = LanguageFromSettingCode(row.setting);
        EXPECT_EQ(row.language, language) << row.setting;
        EXPECT_EQ(row.value, static_cast<int>(language)) << row.setting;
        EXPECT_EQ(row.setting, LanguageSettingCode(language));
        EXPECT_EQ(row.twoLetter, LanguageTwoLetterCode(language)) << row.setting;
        EXPECT_EQ(row.suffix, LanguageSuffixCode(language)) << row.setting;
    }
}

TEST(LanguageCodes, NoMatchRaisesTheMappingError) {
    const std::string fromText = "enum mapping failed: std::wstring_view to cvinfo::CorvaneLang";
    for (const wchar_t* code : {L"cn", L"EN", L"en ", L"", L"e"}) {
        EXPECT_EQ(fromText, MappingFailure([code] { LanguageFromSettingCode(code); })) << code;
    }
    const std::string toText = "enum mapping failed: cvinfo::CorvaneLang to std::wstring_view";
    EXPECT_EQ(toText, MappingFailure([] { LanguageTwoLetterCode(static_cast<CorvaneLang>(9)); }));
    EXPECT_EQ(toText, MappingFailure([] { LanguageSuffixCode(static_cast<CorvaneLang>(-1)); }));
    EXPECT_EQ(toText, MappingFailure([] { LanguageSettingCode(static_cast<CorvaneLang>(9)); }));
}

TEST(RegionCodes, NamesAreExactAndCaseSensitive) {
    EXPECT_EQ(CorvaneRegion::Global, RegionFromName(L"Global"));
    EXPECT_EQ(1, static_cast<int>(RegionFromName(L"Europe")));
    EXPECT_EQ(L"Russia", RegionName(static_cast<CorvaneRegion>(2)));
    for (const wchar_t* name : {L"europe", L"EUROPE", L"Europe ", L""}) {
        EXPECT_EQ("enum mapping failed: std::wstring to cvinfo::CorvaneRegion",
                  MappingFailure([name] { RegionFromName(name); }))
            << name;
    }
    EXPECT_EQ("enum mapping failed: cvinfo::CorvaneRegion to std::wstring",
              MappingFailure([] { RegionName(static_cast<CorvaneRegion>(3)); }));
}
