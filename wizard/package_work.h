#pragma once
// The two pieces of background work behind the download page, as the run (download_install_run.h)
// drives them: the package's download and its installation. Each runs on a worker of its own; the
// user-interface thread starts it, looks at it and collects its outcome.

#include "wizard/wizard_values.h"

#include <windows.h>

#include <cstdint>
#include <string>

namespace libminiinstaller {

// How far the download has come.
struct DownloadStatus {
    std::int64_t downloaded = 0;
    std::int64_t total = 0;  // 0 until the length is known
    bool askingUser = false;  // the retry prompt is open
};

class IPackageDownload {
public:
    virtual ~IPackageDownload() = default;
    // Fetches `address` into `path`; a body that is no Windows Installer package fails the download.
    // Throws when the download cannot start.
    virtual void Start(const std::wstring& address, const std::wstring& path) = 0;
    virtual void RequestCancel() = 0;
    virtual bool IsRunning() const = 0;
    // Blocks until the download ends; rethrows its failure (CDownloader::CUserCancelledException for
    // Cancel in the retry prompt). A cancelled download ends without one.
    virtual void Wait() = 0;
    // Cancels, waits for the end and discards the outcome.
    virtual void Stop() = 0;
    virtual DownloadStatus Status() const = 0;
};

class IPackageInstallation {
public:
    virtual ~IPackageInstallation() = default;
    // Installs the package at `packagePath`, which must be of `productName`, into the chosen folder.
    // `owner` (the sheet) is hidden once the package shows its own dialog. Throws when it cannot start.
    virtual void Start(const std::wstring& packagePath, const std::wstring& productName, HWND owner,
                       const InstallChoice& choice) = 0;
    // Has no effect on the installation: the user cancels in the package's own dialogs.
    virtual void RequestCancel() = 0;
    virtual bool IsRunning() const = 0;
    // Blocks until the installation ends; rethrows its failure (MsiException or CException).
    virtual void Wait() = 0;
    // After Wait returned: true when the product was installed, false when the user cancelled.
    virtual bool Installed() const = 0;
    // The thread of the package's own dialogs once the first one begins to show; 0 before.
    virtual DWORD GetDialogThread() const = 0;
};

}  // namespace libminiinstaller
