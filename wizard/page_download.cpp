#include "wizard/page_download.h"

#include "lib/productconfig/system_probes.h"
#include "platform/clock.h"
#include "platform/file_system.h"
#include "platform/installer_exception.h"
#include "platform/message_box.h"
#include "platform/taskbar.h"
#include "platform/ui/message_wait.h"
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

void CSetupWizardPageDownload::RetryPromptOwner::Set(HWND sheet, std::wstring caption) {
    sheet_ = sheet;
    caption_ = std::move(caption);
}

CSetupWizardPageDownload::CSetupWizardPageDownload(ISetupWizardController& controller)
    : CCustomInteriorPageImpl(IDD_DOWNLOAD_PAGE, controller), downloader_(MakeRetryPrompt(promptOwner_)) {}

CSetupWizardPageDownload::~CSetupWizardPageDownload() {
    // The workers may still send to this thread's windows (the retry prompt is a box owned by the
    // sheet; the package's own user interface runs on the installer's worker): the waits answer
    // what they send, so that neither side waits for the other.
    downloader_.RequestCancel();
    platform::ui::WaitAnsweringSentMessages([this] { return !downloader_.IsRunning(); });
    downloader_.Stop();
    if (started_ && !packagePath_.empty() && platform::GetFileAttributesOf(packagePath_) != INVALID_FILE_ATTRIBUTES) {
        platform::DeleteFileAt(packagePath_);
    }
    platform::ui::WaitAnsweringSentMessages([this] { return !installer_.IsRunning(); });
}

void CSetupWizardPageDownload::CancelWork() {
    platform::ui::Window(controller_.GetSheetWindow()).Item(IDCANCEL).Enable(false);
    cancelRequested_ = true;
    if (phase_ == WorkPhase::Downloading) {
        downloader_.RequestCancel();
    } else {
        installer_.RequestCancel();
    }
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
        OnTimer();
        return TRUE;
    case kDeferredFailureMessage:
        RaiseDeferredFailure();
        return TRUE;
    case WM_NOTIFY:
        if (reinterpret_cast<const NMHDR*>(lParam)->code != PSN_SETACTIVE) break;
        controller_.SetButtonState(ButtonState::CancelOnly);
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
    controller_.TranslateWindowText(Item(IDC_PAGE_TITLE).handle());
    controller_.TranslateWindowText(Item(IDC_DOWNLOAD_EXPLANATION).handle());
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
    const bool windows64 = productconfig::IsWow64();
    try {
        packageUrl_ = controller_.GetPackageUrl(windows64);
        packagePath_ = controller_.GetPackagePath(windows64);
    } catch (...) {
        // No temporary folder could be made (or the product is unknown): nothing can be downloaded.
        // This is no failure of the work, so it leaves the wizard like any failure of the wizard
        // itself: the sheet closes and the program shows the error's text before it ends.
        defer(false);
        return;
    }

    started_ = true;
    promptOwner_.Set(controller_.GetSheetWindow(), controller_.GetCaption());
    taskbar_ = CTaskbarProgress(controller_.GetSheetWindow());
    try {
        // A Windows Installer package is a compound file; anything else (a web page in the package's
        // place, for one) is no package and ends on the download error page.
        downloader_.Start(packageUrl_, packagePath_, ExpectedContent::CompoundFile);
        StartTimer();
    } catch (...) {
        StopTimer();
        defer(true);
    }
}

void CSetupWizardPageDownload::RaiseDeferredFailure() {
    if (!deferredFailure_) return;
    const std::exception_ptr failure = std::exchange(deferredFailure_, nullptr);
    if (deferredFailureIsWork_) {
        ReportWorkError(failure, controller_, *this);
    } else {
        std::rethrow_exception(failure);
    }
}

void CSetupWizardPageDownload::OnTimer() {
    enum class Next { Nothing, End, Close, StartInstallation };
    Next next = Next::Nothing;
    try {
        if (phase_ == WorkPhase::Downloading) {
            if (downloader_.IsRunning()) {
                UpdateProgress(downloader_.GetDownloadedBytes(), downloader_.GetTotalBytes());
                UpdateEstimate(true);
                UpdateTaskbar();
                return;
            }
            UpdateEstimate(false);
            if (cancelRequested_) {
                // The download's outcome does not matter any more: the user wanted to stop.
                next = Next::End;
            } else {
                downloader_.Wait();
                next = Next::StartInstallation;
            }
        } else {
            if (installer_.IsRunning()) {
                UpdateTaskbar();
                return;
            }
            StopTimer();
            installer_.Wait();
            next = installer_.Installed() ? Next::Close : Next::End;
        }
        if (next == Next::StartInstallation) {
            // However fast the download was, the finished download shows before the installation.
            UpdateProgress(downloader_.GetDownloadedBytes(), downloader_.GetTotalBytes());
            StartInstallation();
        }
    } catch (...) {
        StopTimer();
        ReportWorkError(std::current_exception(), controller_, *this);
        return;
    }
    if (next == Next::End) {
        StopTimer();
        taskbar_.Show(TaskbarView::Ended);
        CloseOrInterrupt();
    } else if (next == Next::Close) {
        // The product is installed: the run ends as after a package that showed its own dialogs
        // (which hid the wizard), also when this package showed none.
        platform::ui::Window(controller_.GetSheetWindow()).Destroy();
    }
}

void CSetupWizardPageDownload::UpdateEstimate(bool downloading) {
    std::wstring text;
    if (downloading) {
        // While a box asks the user, what the line does says nothing about the time left.
        const std::optional<DownloadEstimate>& estimate =
            estimator_.Observe(platform::Service<platform::IClock>().GetTickCount(),
                               downloader_.GetDownloadedBytes(), downloader_.GetTotalBytes(), IsBoxOpen());
        if (estimate) text = FormatDownloadEstimate(*estimate);
    } else {
        estimator_.Reset();
    }
    // Set only when it changes: every setting repaints the text.
    if (text != estimateText_.Text()) estimateText_.SetText(text);
}

void CSetupWizardPageDownload::UpdateTaskbar() {
    if (phase_ == WorkPhase::Downloading && downloader_.IsAskingUser()) {
        taskbar_.Show(TaskbarView::Asking);
    } else if (cancelQuestionOpen_) {
        taskbar_.Show(TaskbarView::Paused);
    } else if (phase_ == WorkPhase::Installing) {
        taskbar_.Show(TaskbarView::Checking);
        CallUserToPackageDialog();
    } else {
        taskbar_.Show(TaskbarView::Downloading, downloader_.GetDownloadedBytes(), downloader_.GetTotalBytes());
    }
}

void CSetupWizardPageDownload::CallUserToPackageDialog() {
    const DWORD dialogThread = installer_.GetDialogThread();
    if (packageDialogCalled_ || dialogThread == 0) return;
    for (const platform::ui::Window& window : platform::ui::ListThreadWindows(dialogThread)) {
        if (!window.IsVisible()) continue;
        platform::Service<platform::ITaskbar>().FlashUntilInFront(window.handle());
        packageDialogCalled_ = true;
        return;
    }
}

bool CSetupWizardPageDownload::IsBoxOpen() const {
    return !platform::ui::Window(controller_.GetSheetWindow()).IsEnabled();
}

void CSetupWizardPageDownload::StartInstallation() {
    // The timer starts over, so the installation is first looked at one full period from now.
    StopTimer();
    StartTimer();
    InstallRequest request;
    request.packagePath = packagePath_;
    request.productName = controller_.GetProductName();
    request.owner = controller_.GetSheetWindow();
    request.installDir = controller_.GetInstallDir();
    request.installDirChanged = controller_.IsInstallDirChanged();
    request.installDirRegistered = controller_.IsInstallDirRegistered();
    installer_.Start(request);
    phase_ = WorkPhase::Installing;
}

void CSetupWizardPageDownload::StartTimer() {
    if (!SetTimer(kWorkTimer, kWorkTimerPeriod)) throw CException(L"Set timer", ::GetLastError());
    timerRunning_ = true;
}

void CSetupWizardPageDownload::StopTimer() {
    if (!timerRunning_) return;
    KillTimer(kWorkTimer);
    timerRunning_ = false;
}

void CSetupWizardPageDownload::ShowErrorBox(const std::wstring& text, const std::wstring& caption) {
    platform::ShowMessageBoxInAppContext(handle(), text, caption, MB_ICONERROR | MB_OK);
}

void CSetupWizardPageDownload::CloseOrInterrupt() {
    libminiinstaller::CloseOrInterrupt(controller_.GetSheetWindow(), controller_);
}

}  // namespace libminiinstaller
