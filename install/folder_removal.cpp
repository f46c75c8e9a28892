#include "install/folder_removal.h"

#include "platform/file_system.h"

#include <utility>
#include <vector>

namespace libminiinstaller {

namespace {

// Names and attributes of what `folder` holds. Read in full before anything is removed, so that
// the search never runs over entries that are going and holds no handle to the folder afterwards.
std::vector<std::pair<std::wstring, DWORD>> ListEntries(const std::wstring& folder) {
    std::vector<std::pair<std::wstring, DWORD>> entries;
    WIN32_FIND_DATAW entry;
    const platform::UniqueFindHandle find(platform::FindFirstFileMatching(folder + L"\\*", &entry));
    if (!find) return entries;
    do {
        const std::wstring name = entry.cFileName;
        if (name != L"." && name != L"..") entries.emplace_back(name, entry.dwFileAttributes);
    } while (platform::FindNextFileOf(find.get(), &entry));
    return entries;
}

void RemoveEntry(const std::wstring& path, DWORD attributes) {
    const bool isFolder = (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    const bool isLink = (attributes & FILE_ATTRIBUTE_REPARSE_POINT) != 0;
    if (isFolder && !isLink) {
        for (const auto& [name, entryAttributes] : ListEntries(path)) RemoveEntry(path + L"\\" + name, entryAttributes);
    }
    // A link to a folder goes like an empty folder; a link to a file like a file. Either way only
    // the link goes.
    if (isFolder) {
        platform::RemoveDirectoryAt(path);
    } else {
        platform::DeleteFileAt(path);
    }
}

}  // namespace

void RemoveFolderTree(const std::wstring& path) noexcept {
    try {
        const DWORD attributes = platform::GetFileAttributesOf(path);
        if (attributes != INVALID_FILE_ATTRIBUTES) RemoveEntry(path, attributes);
    } catch (...) {
        // Out of memory while building paths: what is left stays, like any other failure here.
    }
}

}  // namespace libminiinstaller
