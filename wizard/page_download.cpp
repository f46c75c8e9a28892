#include "wizard/page_download.h"

#include "platform/clock.h"
#include "platform/installer_exception.h"
#include "platform/message_box.h"
#include "platform/taskbar.h"
#include "platform/ui/window_tree.h"
#include "wizard/download_progress.h"

#include <commctrl.h>

#include <utility>

namespace libminiinstaller {

namespace {

constexpr UINT_PTR kWorkTimer = 1;
constexpr UINT kWorkTimerPeriod = 100;
// Posted to the page by its own creation when that failed (see OnCreate).
constexpr UINT kDeferredFailureMessage = WM_APP + 1;

}  // namespace

CSetupWizardPageDownload::CSetupWizardPageDownload(IWizardLooks& looks, IWizardNavigation& navigation,
                                                   IWizardValues& values)
    : CCustomInteriorPageImpl(IDD_DOWNLOAD_PAGE, looks),
      navigation_(navigation),
      run_(looks, navigation, values, *this) {}

void CSetupWizardPageDownload::CancelWork() {
    platform::ui::Window(navigation_.GetSheetWindow()).Item(IDCANCEL).Enable(false);
    run_.Cancel();
}

void CSetupWizardPageDownload::UpdateProgress(std::int64_t downloaded, std::int64_t total) {
    progressBar_.Send(PBM_SETPOS, static_cast<WPARAM>(ProgressBarPosition(downloaded, total)));
    if (total <= 0) return;
    const std::wstring text = FormatProgressText(downloaded, total);
    // Set only when it changes: every setting repaints the text.
    if (text != progressText_.Text()) progressText_.SetText(text);
}

INT_PTR CSetupWizardPageDownload::OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        OnCreate();
        return TRUE;
    case WM_TIMER:
        if (wParam != kWorkTimer) break;
        run_.Tick();
        return TRUE;
    case kDeferredFailureMessage:
        RaiseDeferredFailure();
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code != PSN_SETACTIVE) break;
        navigation_.SetButtonState(ButtonState::CancelOnly);
        SetNotifyResult(0);
        return TRUE;
    default:
        break;
    }
    handled = false;
    return FALSE;
}

// The page is created when it is first shown, so the download starts as soon as the page appears
// (at once in the elevated copy, whose start page it is).
void CSetupWizardPageDownload::OnCreate() {
    looks_.TranslateWindowText(Item(IDC_PAGE_TITLE).handle());
    looks_.TranslateWindowText(Item(IDC_DOWNLOAD_EXPLANATION).handle());
    progressText_ = Item(IDC_PROGRESS_TEXT);
    progressBar_ = Item(IDC_PROGRESS_BAR);
    estimateText_ = Item(IDC_DOWNLOAD_ESTIMATE);
    progressBar_.Send(PBM_SETRANGE, 0, MAKELPARAM(0, kProgressBarRange));

    // Failures here are handled once the page exists: the page is being created inside the sheet's
    // own page change (or the sheet's creation), where neither another page change nor the sheet's
    // destruction may happen yet. So each is posted to the page and raised again from there.
    const auto defer = [this](bool isWorkFailure) {
        deferredFailure_ = std::current_exception();
        deferredFailureIsWork_ = isWorkFailure;
        Post(kDeferredFailureMessage);
    };
    try {
        run_.TakePackage();
    } catch (...) {
        // No temporary folder could be made (or the product is unknown): nothing can be downloaded.
        // This is no failure of the work, so it leaves the wizard like any failure of the wizard
        // itself: the sheet closes and the program shows the error's text before it ends.
        defer(false);
        return;
    }
    taskbar_ = CTaskbarProgress(navigation_.GetSheetWindow());
    try {
        run_.StartDownload();
    } catch (...) {
        defer(true);
    }
}

void CSetupWizardPageDownload::RaiseDeferredFailure() {
    if (!deferredFailure_) return;
    const std::exception_ptr failure = std::exchange(deferredFailure_, nullptr);
    if (deferredFailureIsWork_) {
        run_.ReportFailure(failure);
    } else {
        std::rethrow_exception(failure);
    }
}

void CSetupWizardPageDownload::StartTicks() {
    StopTicks();
    if (!SetTimer(kWorkTimer, kWorkTimerPeriod)) throw CException(L"Set timer", ::GetLastError());
    timerRunning_ = true;
}

void CSetupWizardPageDownload::StopTicks() {
    if (!timerRunning_) return;
    KillTimer(kWorkTimer);
    timerRunning_ = false;
}

void CSetupWizardPageDownload::ShowDownloading(const DownloadStatus& status) {
    UpdateProgress(status.downloaded, status.total);
    UpdateEstimate(status);
    // The taskbar is only ever reached from this thread's timer, whatever the workers do.
    if (status.askingUser) {
        taskbar_.Show(TaskbarView::Asking);
    } else if (cancelQuestionOpen_) {
        taskbar_.Show(TaskbarView::Paused);
    } else {
        taskbar_.Show(TaskbarView::Downloading, status.downloaded, status.total);
    }
}

void CSetupWizardPageDownload::ShowDownloadStopped() { HideEstimate(); }

void CSetupWizardPageDownload::ShowDownloaded(const DownloadStatus& status) {
    UpdateProgress(status.downloaded, status.total);
}

void CSetupWizardPageDownload::ShowInstalling(DWORD dialogThread) {
    if (cancelQuestionOpen_) {
        taskbar_.Show(TaskbarView::Paused);
        return;
    }
    taskbar_.Show(TaskbarView::Checking);
    CallUserToPackageDialog(dialogThread);
}

void CSetupWizardPageDownload::ShowEnded() { taskbar_.Show(TaskbarView::Ended); }

void CSetupWizardPageDownload::ShowErrorBox(const std::wstring& text, const std::wstring& caption) {
    platform::ShowMessageBoxInAppContext(handle(), text, caption, MB_ICONERROR | MB_OK);
}

void CSetupWizardPageDownload::UpdateEstimate(const DownloadStatus& status) {
    std::wstring text;
    // While a box asks the user, what the line does says nothing about the time left.
    const std::optional<DownloadEstimate>& estimate = estimator_.Observe(
        platform::Service<platform::IClock>().GetTickCount(), status.downloaded, status.total, IsBoxOpen());
    if (estimate) text = FormatDownloadEstimate(*estimate);
    // Set only when it changes: every setting repaints the text.
    if (text != estimateText_.Text()) estimateText_.SetText(text);
}

void CSetupWizardPageDownload::HideEstimate() {
    estimator_.Reset();
    if (!estimateText_.Text().empty()) estimateText_.SetText(std::wstring());
}

void CSetupWizardPageDownload::CallUserToPackageDialog(DWORD dialogThread) {
    if (packageDialogCalled_ || dialogThread == 0) return;
    for (const platform::ui::Window& window : platform::ui::ListThreadWindows(dialogThread)) {
        if (!window.IsVisible()) continue;
        platform::Service<platform::ITaskbar>().FlashUntilInFront(window.handle());
        packageDialogCalled_ = true;
        return;
    }
}

bool CSetupWizardPageDownload::IsBoxOpen() const {
    return !platform::ui::Window(navigation_.GetSheetWindow()).IsEnabled();
}

}  // namespace libminiinstaller
