#include "wizard/install_dir_rules.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/number_text.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "platform/text.h"

#include <vector>

namespace libminiinstaller {

namespace {

bool IsSeparator(wchar_t c) { return c == L'\\' || c == L'/'; }

std::wstring Message(const wchar_t* id, const wchar_t* placeholder = nullptr, const std::wstring& value = {}) {
    std::wstring text = libi18nlite::Translate(id);
    if (placeholder) libi18nlite::ReplaceAllInPlace(text, placeholder, value);
    return text;
}

// The path's elements for comparison: a leading root of two separators is kept as one element of
// its own, every other run of separators splits, and empty elements are dropped.
std::vector<std::wstring> PathElements(const std::wstring& path) {
    std::vector<std::wstring> elements;
    size_t i = 0;
    if (path.size() >= 2 && IsSeparator(path[0]) && IsSeparator(path[1])) {
        elements.push_back(L"\\\\");
        i = 2;
    } else if (!path.empty() && IsSeparator(path[0])) {
        elements.push_back(L"\\");
        i = 1;
    }
    std::wstring current;
    for (; i < path.size(); ++i) {
        if (IsSeparator(path[i])) {
            if (!current.empty()) elements.push_back(current);
            current.clear();
            // A drive's root directory ("c:\") differs from the drive alone ("c:").
            if (elements.size() == 1 && elements[0].size() == 2 && elements[0][1] == L':' && i == 2) {
                elements.push_back(L"\\");
            }
        } else {
            current += path[i];
        }
    }
    if (!current.empty()) elements.push_back(current);
    return elements;
}

// The first folder name (after the drive) that ends in a dot or a blank, if any.
std::optional<std::wstring> NameEndingInDotOrBlank(const std::wstring& folder) {
    std::wstring name;
    const auto endsBadly = [](const std::wstring& n) { return !n.empty() && (n.back() == L'.' || n.back() == L' '); };
    for (size_t i = 3; i <= folder.size(); ++i) {
        if (i == folder.size() || IsSeparator(folder[i])) {
            if (endsBadly(name)) return name;
            name.clear();
        } else {
            name += folder[i];
        }
    }
    return std::nullopt;
}

// The folder's length as Windows counts it when making it: without trailing separators.
size_t LengthWithoutTrailingSeparators(const std::wstring& folder) {
    size_t length = folder.size();
    while (length > 0 && IsSeparator(folder[length - 1])) --length;
    return length;
}

std::wstring ForComparison(const std::wstring& folder) {
    std::wstring text = platform::LowerCase(folder);
    if (text.empty() || !IsSeparator(text.back())) text += L'\\';
    return text;
}

}  // namespace

bool IsAbsoluteInstallPath(const std::wstring& folder) {
    if (folder.size() >= 3 && folder[1] == L':' && IsSeparator(folder[2])) return true;
    if (folder.size() >= 2 && IsSeparator(folder[0]) && IsSeparator(folder[1])) {
        // "\\server" alone is not absolute: the server part must be followed by a separator.
        for (size_t i = 2; i < folder.size(); ++i) {
            if (IsSeparator(folder[i])) return i > 2;
        }
    }
    return false;
}

std::optional<std::wstring> FindInstallDirProblem(const std::wstring& folder) {
    platform::IShell& shell = platform::Service<platform::IShell>();
    if (shell.IsNetworkPath(folder)) return Message(kNotLocalDriveMessage);
    if (!IsAbsoluteInstallPath(folder)) return Message(kPathUnavailableMessage, L"{PATH}", folder);
    if (folder.find(L'"') != std::wstring::npos ||
        folder.find_first_of(L"<>:|?*", 3) != std::wstring::npos) {
        return Message(kInvalidCharacterMessage);
    }
    if (auto name = NameEndingInDotOrBlank(folder)) return Message(kNameEndsInDotOrBlankMessage, L"{NAME}", *name);
    if (LengthWithoutTrailingSeparators(folder) > kMaxInstallDirLength) {
        return Message(kPathTooLongMessage, L"{MAX}", platform::DecimalText(kMaxInstallDirLength));
    }
    const std::wstring root = folder.substr(0, 3);
    const UINT driveType = shell.DriveTypeOf(root);
    if (driveType != DRIVE_FIXED && driveType != DRIVE_RAMDISK) {
        return Message(kInvalidDriveMessage, L"{DRIVE}", root);
    }
    return std::nullopt;
}

bool IsInstallDirChanged(const std::wstring& defaultDir, const std::wstring& installDir) {
    return PathElements(ForComparison(defaultDir)) != PathElements(ForComparison(installDir));
}

}  // namespace libminiinstaller
