#pragma once
// The run behind the download page: the package is downloaded and then installed, each on a
// background task; the user's cancellation is passed on to the work that runs; and each outcome leads
// where the wizard goes next. A finished installation ends the wizard; a failed download ends on the
// error page; a cancelled run (the cancel question, or Cancel in the retry prompt), and an
// installation that failed or that the user cancelled, end on the interrupt page, or end the wizard
// when the package's own dialogs had hidden it.
//
// The run has no window: the page that shows it calls Tick on its timer and shows what the run
// hands it (IDownloadInstallView). User-interface thread only.

#include "wizard/package_work.h"
#include "wizard/retry_prompt.h"
#include "wizard/wizard_looks.h"
#include "wizard/wizard_navigation.h"
#include "wizard/wizard_values.h"
#include "wizard/work_error_report.h"

#include <exception>
#include <memory>
#include <optional>
#include <string>

namespace libminiinstaller {

// What the run needs of the page that shows it.
class IDownloadInstallView {
public:
    virtual ~IDownloadInstallView() = default;
    // Tick about every 100 milliseconds from now on, the first a whole period from now (also when
    // ticks came already). Throws CException when no timer can be set.
    virtual void StartTicks() = 0;
    // No more ticks; nothing when none come.
    virtual void StopTicks() = 0;
    // The download runs: how far it has come, at each tick.
    virtual void ShowDownloading(const DownloadStatus& status) = 0;
    // The download has stopped, whatever its outcome: no speed or time left any more.
    virtual void ShowDownloadStopped() = 0;
    // The download succeeded: where it ended shows before the installation starts.
    virtual void ShowDownloaded(const DownloadStatus& status) = 0;
    // The installation runs, at each tick; the package's dialogs run on `dialogThread` (0: none yet).
    virtual void ShowInstalling(DWORD dialogThread) = 0;
    // The run is over without a failure, right before it leads to the interrupt page or the end.
    virtual void ShowEnded() = 0;
    // An error box (error icon, OK) owned by the page.
    virtual void ShowErrorBox(const std::wstring& text, const std::wstring& caption) = 0;
};

class CDownloadInstallRun : private IFailedRun {
public:
    // With the program's downloader and installer. None of the references is owned; all outlive the run.
    CDownloadInstallRun(const IWizardLooks& looks, IWizardNavigation& navigation, IWizardValues& values,
                        IDownloadInstallView& view);
    // With the given work instead (a test's).
    CDownloadInstallRun(const IWizardLooks& looks, IWizardNavigation& navigation, IWizardValues& values,
                        IDownloadInstallView& view, std::unique_ptr<IPackageDownload> download,
                        std::unique_ptr<IPackageInstallation> installation);
    // Stops the download and waits for it, deletes the package file, then waits for a running
    // installation to end. Meanwhile it answers what the workers send to the wizard's windows, so
    // that neither waits for the other.
    ~CDownloadInstallRun() override;

    CDownloadInstallRun(const CDownloadInstallRun&) = delete;
    CDownloadInstallRun& operator=(const CDownloadInstallRun&) = delete;

    // Takes the package's path and address from the wizard. Throws what IWizardValues::GetPackage
    // throws: without a package nothing can be done, a failure of the wizard rather than of the run.
    void TakePackage();
    // After TakePackage: starts the download and the ticks. Throws when the download cannot start;
    // that failure goes to ReportFailure once the wizard may change its page.
    void StartDownload();
    // Leads a failure of the work to the error page (while downloading), or to an error box and then
    // the interrupt page or the end (while installing); Cancel in the retry prompt is no error.
    void ReportFailure(std::exception_ptr failure);

    // One look at the work; at the end of a phase, what follows.
    void Tick();

    // The user confirmed Cancel: the running work is asked to stop. A download that stopped ends
    // the run on the interrupt page, whatever its outcome; an installation runs on to its own end.
    void Cancel();

private:
    enum class Next { Nothing, End, Close };

    // The retry prompt's window and caption, fixed before the download starts, so that the download's
    // worker reads nothing that the user-interface thread changes.
    class RetryPromptOwner : public IRetryPromptOwner {
    public:
        void Set(HWND sheet, std::wstring caption);
        std::wstring GetCaption() override { return caption_; }
        HWND GetSheetWindow() override { return sheet_; }

    private:
        HWND sheet_ = nullptr;
        std::wstring caption_;
    };

    // IFailedRun
    WorkPhase GetPhase() const override { return phase_; }
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override;
    void CloseOrInterrupt() override;

    Next LookAtDownload();
    Next LookAtInstallation();
    void StartInstallation();

    const IWizardLooks& looks_;
    IWizardNavigation& navigation_;
    IWizardValues& values_;
    IDownloadInstallView& view_;
    RetryPromptOwner promptOwner_;
    // The download before the installation: the installation is destroyed (and waited for) first.
    std::unique_ptr<IPackageDownload> download_;
    std::unique_ptr<IPackageInstallation> installation_;
    std::optional<PackageSource> package_;
    WorkPhase phase_ = WorkPhase::Downloading;
    bool cancelRequested_ = false;
};

}  // namespace libminiinstaller
