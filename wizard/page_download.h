#pragma once
// The page on which the package is downloaded and then installed, each on a background task that
// the page's timer looks at every 100 milliseconds. The page shows the download's progress, turns
// the work's failures into the error or interrupt page, and passes the user's cancellation on to the
// work that runs. The elevated copy starts on it; an elevated Install leads to it. User-interface
// thread only.

#include "download/downloader.h"
#include "install/installer.h"
#include "wizard/speed_and_time_left.h"
#include "wizard/page_chrome.h"
#include "wizard/retry_prompt.h"
#include "wizard/taskbar_progress.h"
#include "wizard/work_error_report.h"

#include <cstdint>
#include <exception>
#include <string>

namespace libminiinstaller {

class CSetupWizardPageDownload : public CCustomInteriorPageImpl<CSetupWizardPageDownload>, private IWorkErrorPage {
public:
    explicit CSetupWizardPageDownload(ISetupWizardController& controller);
    // Stops the download and waits for it, deletes the package file, then waits for a running
    // installation to end. Meanwhile it answers what the workers send to the wizard's windows, so
    // that neither waits for the other.
    ~CSetupWizardPageDownload() override;

    // The user confirmed Cancel while this page is current: Cancel is disabled and the running work
    // is asked to stop. The timer does the rest: once the download has stopped the run ends on the
    // interrupt page; an installation runs on to its own end.
    void CancelWork();

    // The wizard asks the cancel question (open) or has its answer: the taskbar button shows the
    // work paused meanwhile.
    void SetCancelQuestionOpen(bool open) { cancelQuestionOpen_ = open; }

    // Shows `downloaded` of `total` bytes on the bar and, when the total is known (above 0), as text.
    void UpdateProgress(std::int64_t downloaded, std::int64_t total);

    // The package's web address, computed when the page was created (empty before): the link of the
    // Download Full Package button after a failed download.
    const std::wstring& GetPackageUrl() const { return packageUrl_; }

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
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

    // IWorkErrorPage
    WorkPhase GetPhase() const override { return phase_; }
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override;
    void CloseOrInterrupt() override;

    void OnCreate();
    void OnTimer();
    // Feeds the speed and time-left line one look at the running download; hides it otherwise.
    void UpdateEstimate(bool downloading);
    // Tells the taskbar button what the page shows now (see CTaskbarProgress). Called by the timer, so
    // that the taskbar is only ever reached from this thread, whatever the workers do.
    void UpdateTaskbar();
    // Once the package's own dialog shows (and the wizard has hidden), flashes its taskbar button
    // until the user brings it forward: the installation waits for the user there.
    void CallUserToPackageDialog();
    // A box is open over the sheet (the retry prompt or the cancel question): it disables the sheet.
    bool IsBoxOpen() const;
    void StartTimer();
    void StopTimer();
    void StartInstallation();
    void RaiseDeferredFailure();

    platform::ui::Window progressText_;
    platform::ui::Window progressBar_;
    platform::ui::Window estimateText_;
    CDownloadEstimator estimator_;
    CTaskbarProgress taskbar_{nullptr};
    RetryPromptOwner promptOwner_;
    // The downloader before the installer: the installer is destroyed (and waited for) first.
    CDownloader downloader_;
    CInstaller installer_;
    std::wstring packageUrl_;
    std::wstring packagePath_;
    bool started_ = false;
    bool cancelRequested_ = false;
    bool cancelQuestionOpen_ = false;
    bool packageDialogCalled_ = false;
    bool timerRunning_ = false;
    WorkPhase phase_ = WorkPhase::Downloading;
    // A failure at creation, raised again from a message posted to the page (see OnCreate).
    std::exception_ptr deferredFailure_;
    bool deferredFailureIsWork_ = false;
};

}  // namespace libminiinstaller
