#pragma once
// What makes a typed installation folder acceptable, and when two folders count as the same.
// Pure text rules, apart from the two questions put to the system (network path, drive type).

#include <optional>
#include <string>

namespace libminiinstaller {

// Catalog ids of the refusals.
inline constexpr wchar_t kNotLocalDriveMessage[] = L"Installation directory must be on a local hard drive.";
inline constexpr wchar_t kPathUnavailableMessage[] = L"The specified path '{PATH}' is unavailable.";
inline constexpr wchar_t kInvalidCharacterMessage[] = L"The folder path contains an invalid character.";
inline constexpr wchar_t kInvalidDriveMessage[] = L"Invalid Drive: '{DRIVE}'";
inline constexpr wchar_t kNameEndsInDotOrBlankMessage[] = L"The folder name '{NAME}' cannot end with a dot or a space.";
inline constexpr wchar_t kPathTooLongMessage[] = L"The folder path is too long. Choose a path of at most {MAX} characters.";

// The longest installation folder, without its trailing separator: Windows creates no folder whose
// path leaves no room below MAX_PATH for a separator and an 8.3 file name (MAX_PATH - 12, its
// terminating null included).
inline constexpr size_t kMaxInstallDirLength = 247;

// "X:\..." or "X:/..." (the drive letter itself is not examined), or "\\server\..." with a further
// separator after the server name (either kind of slash throughout).
bool IsAbsoluteInstallPath(const std::wstring& folder);

// The text of the first rule that `folder` breaks, looked up in the catalog with its placeholder
// filled; nothing when the folder is acceptable. The rules, in order: not a network path; an
// absolute path; none of <>:|?* after the drive root and no double quote anywhere (a quote is never
// valid in a Windows path, and the folder is later written inside quotes on command lines); no
// folder name ends in a dot or a blank (Windows drops them, so the folder made would not be the one
// named); not longer than kMaxInstallDirLength; the drive root is a fixed disk or a RAM disk.
// Whether the folder exists is not examined.
std::optional<std::wstring> FindInstallDirProblem(const std::wstring& folder);

// True when the two folders name different places: compared in lower case, element by element,
// backslash and slash alike, a missing trailing separator ignored.
bool IsInstallDirChanged(const std::wstring& defaultDir, const std::wstring& installDir);

}  // namespace libminiinstaller
