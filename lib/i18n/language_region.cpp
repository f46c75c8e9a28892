#include "lib/i18n/language_region.h"

#include <stdexcept>

namespace cvinfo {

namespace {

template <typename Enum>
struct CodeEntry {
    Enum value;
    const wchar_t* text;
    size_t length;

    std::wstring_view view() const { return std::wstring_view(text, length); }
};

#define CV_CODE(value, text) {value, text, sizeof(text) / sizeof(wchar_t) - 1}

// Table order is search order.
constexpr CodeEntry<CorvaneLang> kLanguageSettingCodes[] = {
    CV_CODE(CorvaneLang::English, L"en"),
    CV_CODE(CorvaneLang::Russian, L"ru"),
    CV_CODE(CorvaneLang::French, L"fr"),
    CV_CODE(CorvaneLang::German, L"de"),
    CV_CODE(CorvaneLang::Spanish, L"es"),
    CV_CODE(CorvaneLang::ChineseSimplified, L"zhcn"),
    CV_CODE(CorvaneLang::ChineseTraditional, L"zhtw"),
    CV_CODE(CorvaneLang::Japanese, L"jp"),
    CV_CODE(CorvaneLang::Portuguese, L"pt"),
};

constexpr CodeEntry<CorvaneLang> kLanguageTwoLetterCodes[] = {
    CV_CODE(CorvaneLang::English, L"en"),
    CV_CODE(CorvaneLang::Russian, L"ru"),
    CV_CODE(CorvaneLang::French, L"fr"),
    CV_CODE(CorvaneLang::German, L"de"),
    CV_CODE(CorvaneLang::Spanish, L"es"),
    CV_CODE(CorvaneLang::ChineseSimplified, L"cn"),
    CV_CODE(CorvaneLang::ChineseTraditional, L"tw"),
    CV_CODE(CorvaneLang::Japanese, L"jp"),
    CV_CODE(CorvaneLang::Portuguese, L"pt"),
};

// English builds carry no suffix in package names and prefixed ids.
constexpr CodeEntry<CorvaneLang> kLanguageSuffixCodes[] = {
    CV_CODE(CorvaneLang::English, L""),
    CV_CODE(CorvaneLang::Russian, L"ru"),
    CV_CODE(CorvaneLang::French, L"fr"),
    CV_CODE(CorvaneLang::German, L"de"),
    CV_CODE(CorvaneLang::Spanish, L"es"),
    CV_CODE(CorvaneLang::ChineseSimplified, L"cn"),
    CV_CODE(CorvaneLang::ChineseTraditional, L"tw"),
    CV_CODE(CorvaneLang::Japanese, L"jp"),
    CV_CODE(CorvaneLang::Portuguese, L"pt"),
};

constexpr CodeEntry<CorvaneRegion> kRegionNames[] = {
    CV_CODE(CorvaneRegion::Global, L"Global"),
    CV_CODE(CorvaneRegion::Europe, L"Europe"),
    CV_CODE(CorvaneRegion::Russia, L"Russia"),
};

#undef CV_CODE

template <typename Enum, size_t N>
Enum FindValue(const CodeEntry<Enum> (&table)[N], std::wstring_view text, const char* sourceType,
               const char* targetType) {
    for (const auto& entry : table) {
        if (entry.view() == text) return entry.value;
    }
    ThrowEnumMappingError(sourceType, targetType);
}

template <typename Enum, size_t N>
std::wstring_view FindText(const CodeEntry<Enum> (&table)[N], Enum value, const char* sourceType,
                           const char* targetType) {
    for (const auto& entry : table) {
        if (entry.value == value) return entry.view();
    }
    ThrowEnumMappingError(sourceType, targetType);
}

}  // namespace

void ThrowEnumMappingError(const char* sourceType, const char* targetType) {
    throw std::out_of_range(std::string("enum mapping failed: ") + sourceType + " to " + targetType);
}

CorvaneLang LanguageFromSettingCode(std::wstring_view code) {
    return FindValue(kLanguageSettingCodes, code, kWideStringViewTypeName, kLanguageTypeName);
}

std::wstring_view LanguageSettingCode(CorvaneLang language) {
    return FindText(kLanguageSettingCodes, language, kLanguageTypeName, kWideStringViewTypeName);
}

std::wstring_view LanguageTwoLetterCode(CorvaneLang language) {
    return FindText(kLanguageTwoLetterCodes, language, kLanguageTypeName, kWideStringViewTypeName);
}

std::wstring_view LanguageSuffixCode(CorvaneLang language) {
    return FindText(kLanguageSuffixCodes, language, kLanguageTypeName, kWideStringViewTypeName);
}

CorvaneRegion RegionFromName(const std::wstring& name) {
    return FindValue(kRegionNames, name, kWideStringTypeName, kRegionTypeName);
}

std::wstring RegionName(CorvaneRegion region) {
    return std::wstring(FindText(kRegionNames, region, kRegionTypeName, kWideStringTypeName));
}

}  // namespace cvinfo
