#pragma once
// The page on which the package is downloaded and then installed. The run (CDownloadInstallRun)
// does the work and decides what follows; the page looks at it on its timer every 100 milliseconds
// and shows it: the download's progress, its speed and time left, and the taskbar button. The
// elevated copy starts on it; an elevated Install leads to it. User-interface thread only.

#include "wizard/speed_and_time_left.h"
#include "wizard/download_install_run.h"
#include "wizard/page_chrome.h"
#include "wizard/taskbar_progress.h"

#include <cstdint>
#include <exception>
#include <string>

namespace libminiinstaller {

class CSetupWizardPageDownload : public CCustomInteriorPageImpl<CSetupWizardPageDownload>,
                                 private IDownloadInstallView {
public:
    // None of the references is owned; all outlive the page.
    CSetupWizardPageDownload(IWizardLooks& looks, IWizardNavigation& navigation, IWizardValues& values);

    // The user confirmed Cancel while this page is current: Cancel is disabled and the run is
    // cancelled (CDownloadInstallRun::Cancel).
    void CancelWork();

    // The wizard asks the cancel question (open) or has its answer: the taskbar button shows the
    // work paused meanwhile.
    void SetCancelQuestionOpen(bool open) { cancelQuestionOpen_ = open; }

    // Shows `downloaded` of `total` bytes on the bar and, when the total is known (above 0), as text.
    void UpdateProgress(std::int64_t downloaded, std::int64_t total);

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    // IDownloadInstallView
    void StartTicks() override;
    void StopTicks() override;
    void ShowDownloading(const DownloadStatus& status) override;
    void ShowDownloadStopped() override;
    void ShowDownloaded(const DownloadStatus& status) override;
    void ShowInstalling(DWORD dialogThread) override;
    void ShowEnded() override;
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override;

    void OnCreate();
    void RaiseDeferredFailure();
    // Feeds the speed and time-left line one look at the running download.
    void UpdateEstimate(const DownloadStatus& status);
    void HideEstimate();
    // Once the package's own dialog shows (and the wizard has hidden), flashes its taskbar button
    // until the user brings it forward: the installation waits for the user there.
    void CallUserToPackageDialog(DWORD dialogThread);
    // A box is open over the sheet (the retry prompt or the cancel question): it disables the sheet.
    bool IsBoxOpen() const;

    IWizardNavigation& navigation_;
    platform::ui::Window progressText_;
    platform::ui::Window progressBar_;
    platform::ui::Window estimateText_;
    CDownloadEstimator estimator_;
    // Reached only from this thread's timer, whatever the workers do (see CTaskbarProgress).
    CTaskbarProgress taskbar_{nullptr};
    bool cancelQuestionOpen_ = false;
    bool packageDialogCalled_ = false;
    bool timerRunning_ = false;
    // A failure at creation, raised again from a message posted to the page (see OnCreate).
    std::exception_ptr deferredFailure_;
    bool deferredFailureIsWork_ = false;
    // Last: destroyed (and its work waited for) while the page's members are still there.
    CDownloadInstallRun run_;
};

}  // namespace libminiinstaller
