#include "wizard/download_install_run.h"

#include "download/downloader.h"
#include "install/installer.h"
#include "platform/file_system.h"
#include "platform/ui/message_wait.h"

#include <utility>

namespace libminiinstaller {

namespace {

// The program's downloader, fetching a Windows Installer package.
class DownloaderWork final : public IPackageDownload {
public:
    explicit DownloaderWork(IRetryPromptOwner& promptOwner) : downloader_(MakeRetryPrompt(promptOwner)) {}

    void Start(const std::wstring& address, const std::wstring& path) override {
        // A Windows Installer package is a compound file; anything else (a web page in the package's
        // place, for one) is no package and ends on the download error page.
        downloader_.Start(address, path, ExpectedContent::CompoundFile);
    }
    void RequestCancel() override { downloader_.RequestCancel(); }
    bool IsRunning() const override { return downloader_.IsRunning(); }
    void Wait() override { downloader_.Wait(); }
    void Stop() override { downloader_.Stop(); }
    DownloadStatus Status() const override {
        return {downloader_.GetDownloadedBytes(), downloader_.GetTotalBytes(), downloader_.IsAskingUser()};
    }

private:
    CDownloader downloader_;
};

// The program's installer.
class InstallerWork final : public IPackageInstallation {
public:
    void Start(const std::wstring& packagePath, const std::wstring& productName, HWND owner,
               const InstallChoice& choice) override {
        InstallRequest request;
        request.packagePath = packagePath;
        request.productName = productName;
        request.owner = owner;
        request.installDir = choice.folder;
        request.installDirChanged = choice.changed;
        request.installDirRegistered = choice.registered;
        installer_.Start(request);
    }
    void RequestCancel() override { installer_.RequestCancel(); }
    bool IsRunning() const override { return installer_.IsRunning(); }
    void Wait() override { installer_.Wait(); }
    bool Installed() const override { return installer_.Installed(); }
    DWORD GetDialogThread() const override { return installer_.GetDialogThread(); }

private:
    CInstaller installer_;
};

}  // namespace

void CDownloadInstallRun::RetryPromptOwner::Set(HWND sheet, std::wstring caption) {
    sheet_ = sheet;
    caption_ = std::move(caption);
}

CDownloadInstallRun::CDownloadInstallRun(const IWizardLooks& looks, IWizardNavigation& navigation,
                                         IWizardValues& values, IDownloadInstallView& view)
    : CDownloadInstallRun(looks, navigation, values, view, nullptr, std::make_unique<InstallerWork>()) {
    download_ = std::make_unique<DownloaderWork>(promptOwner_);
}

CDownloadInstallRun::CDownloadInstallRun(const IWizardLooks& looks, IWizardNavigation& navigation,
                                         IWizardValues& values, IDownloadInstallView& view,
                                         std::unique_ptr<IPackageDownload> download,
                                         std::unique_ptr<IPackageInstallation> installation)
    : looks_(looks),
      navigation_(navigation),
      values_(values),
      view_(view),
      download_(std::move(download)),
      installation_(std::move(installation)) {}

CDownloadInstallRun::~CDownloadInstallRun() {
    // The workers may still send to this thread's windows (the retry prompt is a box owned by the
    // sheet; the package's own user interface runs on the installer's worker): the waits answer
    // what they send, so that neither side waits for the other.
    download_->RequestCancel();
    platform::ui::WaitAnsweringSentMessages([this] { return !download_->IsRunning(); });
    download_->Stop();
    if (package_ && !package_->path.empty() &&
        platform::GetFileAttributesOf(package_->path) != INVALID_FILE_ATTRIBUTES) {
        platform::DeleteFileAt(package_->path);
    }
    platform::ui::WaitAnsweringSentMessages([this] { return !installation_->IsRunning(); });
}

void CDownloadInstallRun::TakePackage() { package_ = values_.GetPackage(); }

void CDownloadInstallRun::StartDownload() {
    promptOwner_.Set(navigation_.GetSheetWindow(), looks_.GetCaption());
    try {
        download_->Start(package_->address, package_->path);
        view_.StartTicks();
    } catch (...) {
        view_.StopTicks();
        throw;
    }
}

void CDownloadInstallRun::ReportFailure(std::exception_ptr failure) {
    ReportWorkError(std::move(failure), looks_, navigation_, *this);
}

void CDownloadInstallRun::Tick() {
    Next next = Next::Nothing;
    try {
        next = phase_ == WorkPhase::Downloading ? LookAtDownload() : LookAtInstallation();
    } catch (...) {
        view_.StopTicks();
        ReportFailure(std::current_exception());
        return;
    }
    if (next == Next::End) {
        view_.StopTicks();
        view_.ShowEnded();
        CloseOrInterrupt();
    } else if (next == Next::Close) {
        // The product is installed: the run ends as after a package that showed its own dialogs
        // (which hid the wizard), also when this package showed none.
        navigation_.CloseSheet();
    }
}

CDownloadInstallRun::Next CDownloadInstallRun::LookAtDownload() {
    if (download_->IsRunning()) {
        view_.ShowDownloading(download_->Status());
        return Next::Nothing;
    }
    view_.ShowDownloadStopped();
    // The download's outcome does not matter any more: the user wanted to stop.
    if (cancelRequested_) return Next::End;
    download_->Wait();
    // However fast the download was, the finished download shows before the installation.
    view_.ShowDownloaded(download_->Status());
    StartInstallation();
    return Next::Nothing;
}

CDownloadInstallRun::Next CDownloadInstallRun::LookAtInstallation() {
    if (installation_->IsRunning()) {
        view_.ShowInstalling(installation_->GetDialogThread());
        return Next::Nothing;
    }
    view_.StopTicks();
    installation_->Wait();
    return installation_->Installed() ? Next::Close : Next::End;
}

void CDownloadInstallRun::StartInstallation() {
    // The ticks start over, so the installation is first looked at one full period from now.
    view_.StartTicks();
    installation_->Start(package_->path, looks_.GetProductName(), navigation_.GetSheetWindow(),
                         values_.GetInstallChoice());
    phase_ = WorkPhase::Installing;
}

void CDownloadInstallRun::Cancel() {
    cancelRequested_ = true;
    if (phase_ == WorkPhase::Downloading) {
        download_->RequestCancel();
    } else {
        installation_->RequestCancel();
    }
}

void CDownloadInstallRun::ShowErrorBox(const std::wstring& text, const std::wstring& caption) {
    view_.ShowErrorBox(text, caption);
}

void CDownloadInstallRun::CloseOrInterrupt() { libminiinstaller::CloseOrInterrupt(navigation_); }

}  // namespace libminiinstaller
