#pragma once
// The install-folder page's folder browser: which of the system's folder dialogs to show and where
// it opens. The dialogs themselves, and the reads of a junction, are platform::IFolderBrowser's.
// User-interface thread; COM must be initialised on it.

#include "platform/folder_browser.h"

#include <windows.h>

#include <string>
#include <vector>

namespace libminiinstaller {

// Shows a modal folder dialog owned by `owner` with `title`, opened at `initialFolder` (may be
// empty). Returns the chosen file-system folder, or empty when the user cancels or the dialog fails.
// The file dialog of Windows Vista and later is used where the shell offers it, opened at the
// target of `initialFolder` when that is a junction (it would otherwise open at the junction's
// parent); else the older folder browser, opened at `initialFolder` itself. Throws
// std::runtime_error "Failed to load shell32.dll" when the shell is missing.
std::wstring BrowseForFolder(platform::IFolderBrowser& system, const std::wstring& title, HWND owner,
                             const std::wstring& initialFolder);

// The folder a junction points to (its substitute name, without a leading "\??\"); empty when
// `folder` is no junction or its target cannot be read.
std::wstring JunctionTarget(platform::IFolderBrowser& system, const std::wstring& folder);

// The substitute name held in a mount point's reparse data (as FSCTL_GET_REPARSE_POINT returns it),
// without a leading "\??\"; empty when the data is of another tag or ends before the name does.
std::wstring MountPointTarget(const std::vector<BYTE>& reparseData);

// The older folder browser's flags: file-system folders only, and from shell version 5 on also the
// edit box and the resizable dialog.
UINT LegacyBrowserFlags(DWORD shellMajorVersion);

}  // namespace libminiinstaller
