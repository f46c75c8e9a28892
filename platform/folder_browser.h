#pragma once
// The system calls behind the install-folder page's folder browser: the two folder dialogs, the
// shell's version that shapes the older one, and the reads that tell where a junction leads. One
// member per step and no choices: which dialog, and where it opens, are decided by the caller
// (wizard/folder_browser.h). A test answers in its place with platform::ReplaceServiceForTesting.
// User-interface thread; COM must be initialised on it.

#include "platform/service.h"

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

class IFolderBrowser {
public:
    virtual ~IFolderBrowser() = default;

    // Loads shell32.dll from the system folder (kept for the rest of the process) and tells whether
    // it exports SHCreateItemFromParsingName, which the file dialog of Windows Vista and later
    // needs. Throws std::runtime_error "Failed to load shell32.dll" when the shell is missing.
    virtual bool ShellHasItemFromParsingName() = 0;

    // The major version that DllGetVersion of shell32.dll reports; 1 without that export.
    virtual DWORD ShellMajorVersion() = 0;

    // The file dialog (FileOpenDialog) with FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM added to its
    // options, `title`, opened at `folder` where the shell makes an item of it (SHCreateItemFromParsingName),
    // modal to `owner`. Returns nullopt when the dialog object cannot be created; otherwise the chosen
    // file-system folder, or empty when the user cancels or one of the dialog's calls fails.
    virtual std::optional<std::wstring> ShowFileDialog(const std::wstring& title, HWND owner,
                                                       const std::wstring& folder) = 0;

    // SHBrowseForFolderW with `title`, `flags` and `owner`, selecting `folder` when it has shown
    // itself (nothing selected when empty). Returns the path of the chosen folder
    // (SHGetPathFromIDListW), or empty when the user cancels or the folder has no path.
    virtual std::wstring ShowFolderBrowser(const std::wstring& title, HWND owner, const std::wstring& folder,
                                           UINT flags) = 0;

    // GetFileAttributesW(path): INVALID_FILE_ATTRIBUTES when it fails.
    virtual DWORD FileAttributes(const std::wstring& path) = 0;

    // FindFirstFileW(path): true and the found entry's dwReserved0 (a reparse point's tag) in
    // `tag`; false when nothing is found.
    virtual bool FindReparseTag(const std::wstring& path, DWORD& tag) = 0;

    // The reparse data of `path` as FSCTL_GET_REPARSE_POINT returns it, the file opened with
    // FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS; empty when the open or the read fails.
    virtual std::vector<BYTE> ReadReparsePoint(const std::wstring& path) = 0;
};

template <>
IFolderBrowser& RealService<IFolderBrowser>();

}  // namespace platform
