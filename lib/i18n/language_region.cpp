#include "lib/i18n/language_region.h"

#include <stdexcept>

namespace cvinfo {

namespace {

struct LanguageRow {
    CorvaneLang language;
    std::wstring_view settingCode;
    std::wstring_view twoLetterCode;
    std::wstring_view suffixCode;
};

struct RegionRow {
    CorvaneRegion region;
    std::wstring_view name;
};

// The table file names every entry by a macro; each pass below defines the one it collects and
// leaves the others empty.
#define CORVANE_LANGUAGE(language, settingCode, twoLetterCode, suffixCode)
#define CORVANE_REGION(region, name)
#define CORVANE_REFUSAL(what, text)

#undef CORVANE_LANGUAGE
#define CORVANE_LANGUAGE(language, settingCode, twoLetterCode, suffixCode) \
    {CorvaneLang::language, L"" settingCode, L"" twoLetterCode, L"" suffixCode},
constexpr LanguageRow kLanguages[] = {
#include "lib/i18n/language_region.def"
};
#undef CORVANE_LANGUAGE
#define CORVANE_LANGUAGE(language, settingCode, twoLetterCode, suffixCode)

#undef CORVANE_REGION
#define CORVANE_REGION(region, name) {CorvaneRegion::region, L"" name},
constexpr RegionRow kRegions[] = {
#include "lib/i18n/language_region.def"
};
#undef CORVANE_REGION
#define CORVANE_REGION(region, name)

#undef CORVANE_REFUSAL
#define CORVANE_REFUSAL(what, text) constexpr char k##what##Refusal[] = text;
#include "lib/i18n/language_region.def"

#undef CORVANE_LANGUAGE
#undef CORVANE_REGION
#undef CORVANE_REFUSAL

std::wstring_view LanguageText(CorvaneLang language, std::wstring_view LanguageRow::*code) {
    for (const LanguageRow& row : kLanguages) {
        if (row.language == language) return row.*code;
    }
    ThrowEnumMappingError(kLanguageTypeName, kWideStringViewTypeName);
}

}  // namespace

void ThrowEnumMappingError(const char* sourceType, const char* targetType) {
    throw std::out_of_range(std::string("enum mapping failed: ") + sourceType + " to " + targetType);
}

CorvaneLang LanguageFromSettingCode(std::wstring_view code) {
    for (const LanguageRow& row : kLanguages) {
        if (row.settingCode == code) return row.language;
    }
    throw std::out_of_range(kLanguageRefusal);
}

std::wstring_view LanguageSettingCode(CorvaneLang language) {
    return LanguageText(language, &LanguageRow::settingCode);
}

std::wstring_view LanguageTwoLetterCode(CorvaneLang language) {
    return LanguageText(language, &LanguageRow::twoLetterCode);
}

std::wstring_view LanguageSuffixCode(CorvaneLang language) {
    return LanguageText(language, &LanguageRow::suffixCode);
}

CorvaneRegion RegionFromName(const std::wstring& name) {
    for (const RegionRow& row : kRegions) {
        if (row.name == name) return row.region;
    }
    throw std::out_of_range(kRegionRefusal);
}

std::wstring RegionName(CorvaneRegion region) {
    for (const RegionRow& row : kRegions) {
        if (row.region == region) return std::wstring(row.name);
    }
    ThrowEnumMappingError(kRegionTypeName, kWideStringTypeName);
}

}  // namespace cvinfo
