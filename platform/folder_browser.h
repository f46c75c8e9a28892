#pragma once
// The folder browser of the install-folder page: the system's folder dialog, behind an interface so
// that a test can answer in its place (platform::ReplaceServiceForTesting).

#include <windows.h>

#include <string>

namespace platform {

class IFolderBrowser {
public:
    virtual ~IFolderBrowser() = default;
    // Shows a modal folder dialog owned by `owner` with `title`, opened at `initialFolder` (may be
    // empty). Returns the chosen file-system folder, or empty when the user cancels or the dialog
    // fails. The file dialog of Windows Vista and later is used where it exists, else the older
    // folder browser. Throws std::runtime_error "Failed to load shell32.dll" when the shell is
    // missing. User-interface thread; COM must be initialised on it.
    virtual std::wstring BrowseForFolder(const std::wstring& title, HWND owner, const std::wstring& initialFolder) = 0;
};

}  // namespace platform
