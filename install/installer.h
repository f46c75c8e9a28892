#pragma once
// Installs the downloaded package with the package's own full user interface, on a background
// task. Before installing it may remove an older related product that declares itself removable.
// The owner window (the wizard sheet) is hidden as soon as the package shows its first dialog; from
// then on the package's user interface runs the installation.

#include "lib/tasks/background_task.h"

#include <windows.h>

#include <atomic>
#include <string>

namespace libminiinstaller {

// What one installation needs: the package, the product it must be of, the wizard window to hide,
// and the folder the user chose with what the wizard knows of it.
struct InstallRequest {
    std::wstring packagePath;
    // The product the package must name (NamesProduct); another product's package is refused.
    std::wstring productName;
    // Hidden when the package shows its first dialog; may be null.
    HWND owner = nullptr;
    // Passed to the package exactly as given (BuildInstallCommandLine).
    std::wstring installDir;
    // The user chose a folder other than the one proposed.
    bool installDirChanged = false;
    // An older related product names its folder in the registry: it is removed first when the
    // product is not yet installed, or when the folder was changed.
    bool installDirRegistered = false;
};

class CInstaller {
public:
    CInstaller() = default;
    // Waits until a running installation has returned.
    ~CInstaller();

    CInstaller(const CInstaller&) = delete;
    CInstaller& operator=(const CInstaller&) = delete;

    // Stops any earlier task, keeps the request's owner and starts the installation on the task: the
    // package's signature is checked first (its signer must be the publisher this build names), then
    // that the package is of the request's product, then Windows Installer takes over. Leaves the
    // internal user-interface level at full and this installer's handler installed for the rest of
    // the process, so a second installation in one process fails with "Set external ui".
    // User-interface thread.
    void Start(const InstallRequest& request);

    bool IsRunning() const { return task_.IsRunning(); }
    // Rethrows the failure of the installation: MsiException or CException.
    void Wait() { task_.Wait(); }
    // Has no effect on the installation: the user cancels in the package's own user interface.
    void RequestCancel() { task_.RequestCancel(); }

    // After Wait has returned normally: true when the product was installed, false when the user
    // cancelled (the removal of the older version, or the package's own dialog).
    bool Installed() const { return installed_.load(); }

    // The thread whose windows are the package's own user interface, once the package has begun to
    // show its first dialog; 0 before. Any thread.
    DWORD GetDialogThread() const { return dialogThread_.load(); }

    // The installation's command line: the installation folder exactly as given (a trailing
    // backslash kept, nothing escaped).
    static std::wstring BuildInstallCommandLine(const std::wstring& installDir);

private:
    // The work of the task: true when the product was installed, false when the user cancelled.
    bool Install(const InstallRequest& request);

    // The external user-interface handler: hides the owner window of the CInstaller given as
    // context when the package is about to show a dialog. Always 0, so that the package's own user
    // interface handles every message.
    static int WINAPI MsiUiHandler(void* context, UINT messageType, const wchar_t* message);

    HWND owner_ = nullptr;
    // Written by the task before it ends, read once it has been waited for.
    std::atomic<bool> installed_{false};
    std::atomic<DWORD> dialogThread_{0};
    CBackgroundTask task_;
};

}  // namespace libminiinstaller
