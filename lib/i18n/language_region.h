#pragma once
// The family's user-interface languages and sales regions, and their text forms: the codes written
// in the installer's string table, the two-letter codes of web links and package names, and the
// regions' English names. Every conversion without a match throws std::out_of_range
// "enum mapping failed: <source type> to <target type>". The codes and names themselves, and the
// words for a value a build may not name, are in language_region.def.

#include <cstdint>
#include <string>
#include <string_view>

namespace cvinfo {

enum class CorvaneLang : std::int32_t {
    English = 0,
    Russian = 1,
    French = 2,
    Spanish = 3,
    German = 4,
    ChineseTraditional = 5,
    Japanese = 6,
    ChineseSimplified = 7,
    Portuguese = 8,
};

enum class CorvaneRegion : std::int32_t {
    Global = 0,
    Europe = 1,
    Russia = 2,
};

// Throws std::out_of_range "enum mapping failed: <source> to <target>".
[[noreturn]] void ThrowEnumMappingError(const char* sourceType, const char* targetType);

// Type names used in the mapping errors.
inline constexpr char kWideStringTypeName[] = "std::wstring";
inline constexpr char kWideStringViewTypeName[] = "std::wstring_view";
inline constexpr char kLanguageTypeName[] = "cvinfo::CorvaneLang";
inline constexpr char kRegionTypeName[] = "cvinfo::CorvaneRegion";

// Exact, case-sensitive matches; the returned views point into constant storage.
CorvaneLang LanguageFromSettingCode(std::wstring_view code);  // "en", "zhcn", ...
std::wstring_view LanguageSettingCode(CorvaneLang language);
std::wstring_view LanguageTwoLetterCode(CorvaneLang language);  // "en", "cn", ...
std::wstring_view LanguageSuffixCode(CorvaneLang language);     // as two-letter, but empty for English

CorvaneRegion RegionFromName(const std::wstring& name);  // "Global", "Europe", "Russia"
std::wstring RegionName(CorvaneRegion region);

}  // namespace cvinfo
