#include "wizard/folder_browser.h"

#include <shlobj.h>

#include <cstddef>
#include <cstring>

namespace libminiinstaller {

namespace {

// The start of a mount point's reparse data (a junction): tag, sizes, then the names, whose
// offsets count from the end of this header.
struct MountPointHeader {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteNameOffset;
    WORD substituteNameLength;
    WORD printNameOffset;
    WORD printNameLength;
};

constexpr wchar_t kNtPathPrefix[] = L"\\??\\";

}  // namespace

std::wstring MountPointTarget(const std::vector<BYTE>& reparseData) {
    MountPointHeader header{};
    if (reparseData.size() < sizeof(header)) return std::wstring();
    std::memcpy(&header, reparseData.data(), sizeof(header));
    const size_t nameStart = sizeof(header) + header.substituteNameOffset;
    if (header.tag != static_cast<DWORD>(IO_REPARSE_TAG_MOUNT_POINT) ||
        nameStart + header.substituteNameLength > reparseData.size()) {
        return std::wstring();
    }
    std::wstring name(header.substituteNameLength / sizeof(wchar_t), L'\0');
    std::memcpy(name.data(), reparseData.data() + nameStart, name.size() * sizeof(wchar_t));
    if (name.compare(0, 4, kNtPathPrefix) == 0) name.erase(0, 4);
    return name;
}

std::wstring JunctionTarget(platform::IFolderBrowser& system, const std::wstring& folder) {
    const DWORD attributes = system.FileAttributes(folder);
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return std::wstring();
    DWORD tag = 0;
    if (!system.FindReparseTag(folder, tag) || tag != static_cast<DWORD>(IO_REPARSE_TAG_MOUNT_POINT)) {
        return std::wstring();
    }
    return MountPointTarget(system.ReadReparsePoint(folder));
}

UINT LegacyBrowserFlags(DWORD shellMajorVersion) {
    return shellMajorVersion < 5 ? BIF_RETURNONLYFSDIRS : (BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
}

std::wstring BrowseForFolder(platform::IFolderBrowser& system, const std::wstring& title, HWND owner,
                             const std::wstring& initialFolder) {
    if (system.ShellHasItemFromParsingName()) {
        const std::wstring target = initialFolder.empty() ? std::wstring() : JunctionTarget(system, initialFolder);
        const std::optional<std::wstring> chosen =
            system.ShowFileDialog(title, owner, target.empty() ? initialFolder : target);
        if (chosen) return *chosen;
    }
    return system.ShowFolderBrowser(title, owner, initialFolder, LegacyBrowserFlags(system.ShellMajorVersion()));
}

}  // namespace libminiinstaller
