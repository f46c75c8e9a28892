#pragma once
// Installs the downloaded package with the package's own full user interface, on a background
// task. Before installing it may remove an older related product that declares itself removable.
// The owner window (the wizard sheet) is hidden as soon as the package shows its first dialog; from
// then on the package's user interface runs the installation.

#include "install/background_task.h"
#include "install/msi_api.h"
#include "platform/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <functional>
#include <string>

namespace libminiinstaller {

class CInstaller {
public:
    // Opens the package and checks it before Windows Installer sees it; returns the open file,
    // held until the installation has returned. Throws to refuse the package.
    using PackageCheck = std::function<platform::UniqueFileHandle(const std::wstring& packagePath)>;

    // `msi` (null: the real msi.dll) is not owned and must outlive the installer. `check` (empty:
    // the signature check for the publisher this build names) runs first in every Install.
    explicit CInstaller(IMsiApi* msi = nullptr, PackageCheck check = {});
    // Waits until a running installation has returned.
    ~CInstaller();

    CInstaller(const CInstaller&) = delete;
    CInstaller& operator=(const CInstaller&) = delete;

    // Stops any earlier task, keeps `owner` and starts Install on the task. User-interface thread.
    void Start(const std::wstring& packagePath, HWND owner, const std::wstring& installDir,
               bool installDirChanged, bool installDirRegistered);

    bool IsRunning() const { return task_.IsRunning(); }
    // Rethrows the failure of Install: MsiException or CException.
    void Wait() { task_.Wait(); }
    // Has no effect on the installation: the user cancels in the package's own user interface.
    void RequestCancel() { task_.RequestCancel(); }

    // The work of the task; public so that a test can run it on its own thread. Leaves the
    // internal user-interface level at full and this installer's handler installed for the rest of
    // the process, so a second Install in one process fails with "Set external ui".
    void Install(const std::atomic<bool>& cancelled, const std::wstring& packagePath,
                 const std::wstring& installDir, bool installDirChanged, bool installDirRegistered);

    // One property of an open package or product. Throws MsiException "Get msi property".
    std::wstring GetMsiProperty(MSIHANDLE handle, const std::wstring& name) const;

    // The external user-interface handler: hides the owner window of the CInstaller given as
    // context when the package is about to show a dialog. Always 0, so that the package's own user
    // interface handles every message.
    static int WINAPI MsiUiHandler(void* context, UINT messageType, const wchar_t* message);

    // The installation's command line: the installation folder exactly as given (a trailing
    // backslash kept, nothing escaped).
    static std::wstring BuildInstallCommandLine(const std::wstring& installDir);
    static constexpr const wchar_t* kRemoveCommandLine = L"FORCEREMOVE=\"1\"";

private:
    // Removes the installed related product when it declares FORCEREMOVE. False when the user
    // cancelled the removal, so that nothing is installed.
    bool RemoveRelatedProduct(const std::wstring& upgradeCode);
    // Opens `productCode` and reads FORCEREMOVE; false when the product cannot be opened.
    bool DeclaresForceRemove(const std::wstring& productCode);

    CMsiApi realMsi_;
    IMsiApi& msi_;
    PackageCheck check_;
    HWND owner_ = nullptr;
    CBackgroundTask task_;
};

}  // namespace libminiinstaller
