#include "wizard/setup_wizard.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "lib/i18n/setup_texts.h"
#include "lib/productconfig/system_probes.h"
#include "platform/ui/app_module.h"
#include "platform/message_box.h"
#include "platform/version_resource.h"
#include "wizard/button_row.h"
#include "wizard/default_install_dir.h"
#include "wizard/elevation.h"
#include "wizard/exit_link.h"
#include "wizard/install_dir_rules.h"
#include "wizard/powerpoint_check.h"
#include "wizard/relaunch_command_line.h"
#include "wizard/running_wizard.h"

#include <commctrl.h>

namespace libminiinstaller {

namespace {

#if defined(__i386__)
// The sheet description's size on the 32-bit program that ships.
static_assert(sizeof(PROPSHEETHEADERW) == 52, "PROPSHEETHEADERW of a 32-bit program");
#endif

// Fires once the sheet has shown and painted (timer messages come after every other message and
// after painting): the start-up request loads the internet library, which the first page does not need.
constexpr UINT_PTR kStartupRequestTimer = 1;

constexpr DWORD kSheetFlags = PSH_USECALLBACK | PSH_WATERMARK | PSH_HEADER | PSH_WIZARD_LITE | PSH_WIZARD97;

constexpr wchar_t kCancelQuestionId[] = L"Are you sure you want to cancel {PRODUCT} installation?";

}  // namespace

CSetupWizard::CSetupWizard(const IURLProvider& links, const reg_utils::IProductInformation& product, bool relaunched)
    : PropertySheet(kSheetFlags),
      SetupWizardBase(links, product),
      chrome_(platform::ui::AppModule::Instance()),
      installDirPage_(*this),
      downloadPage_(*this),
      interruptPage_(*this),
      errorPage_(*this),
      relaunched_(relaunched) {
    caption_ = libi18nlite::FormatSetupCaption(GetProductName());
    // Wine names a wizard after the page it shows; every page carries the caption as its title.
    for (platform::ui::PropertyPage* page :
         std::initializer_list<platform::ui::PropertyPage*>{&installDirPage_, &downloadPage_, &interruptPage_,
                                                             &errorPage_}) {
        page->SetTitle(caption_);
    }

    const DefaultInstallDir defaultDir = FindDefaultInstallDir(product_.GetProduct());
    defaultDir_ = defaultDir.folder;
    installDirRegistered_ = defaultDir.registered;
    installDir_ = defaultDir_;

    if (relaunched) {
        downloadPageIndex_ = PageCount();
        AddPage(downloadPage_);
        return;
    }
    startupRequestDue_ = true;
    installDirPageIndex_ = PageCount();
    AddPage(installDirPage_);
    downloadPageIndex_ = PageCount();
    AddPage(downloadPage_);
    if (productconfig::ProductRequiresPowerPoint(product_.GetProduct())) {
        const ErrorKind problem = FindPowerPointProblem();
        if (problem != ErrorKind::None) ShowErrorPage(problem);
    }
}

CSetupWizard::~CSetupWizard() {
    // The start-up request's outcome does not matter to anyone, and a site that holds it must not
    // hold the program's end: it gets a moment to finish, then is given up.
    constexpr std::chrono::milliseconds kStartupRequestGrace{500};
    pingDownloader_.StopWithin(kStartupRequestGrace);
}

void CSetupWizard::RunModal(HWND parent) { PropertySheet::RunModal(platform::ui::AppModule::Instance(), parent); }

void CSetupWizard::UseHandedOverInstallDir(const std::wstring& folder) {
    if (!FindInstallDirProblem(folder)) {
        installDir_ = folder;
        return;
    }
    installDirPage_.OpenWithRefusedFolder(folder);
    installDirPageIndex_ = PageCount();
    AddPage(installDirPage_);
    SetActivePage(installDirPageIndex_);
}

void CSetupWizard::SendStartupRequest() {
    try {
        pingDownloader_.Start(StartupRequestLink(links_, GetRequestLinkInputs()), std::wstring());
    } catch (...) {
        // The request only tells the site that the installer started; nothing depends on it.
    }
}

void CSetupWizard::Prepare(PROPSHEETHEADERW& header) {
    // The pictures are the pages' own bitmap controls; the sheet is given names it finds nothing for.
    header.pszbmWatermark = L"";
    header.pszbmHeader = L"";
    header.pszCaption = L"";
}

void CSetupWizard::OnInitialized() {
    chrome_.InitializeSheet(*this, caption_);
    // The sheet has taken its size before this point (no WM_SIZE may follow), and the start page is
    // created right after it: the pictures are made now for that page (a resize brings its WM_SIZE).
    OnSize();
    // Started without an owner, the wizard would open at the corner of the screen.
    if (!Owner().handle()) CenterOnScreen();
    // A second start of the installer finds this wizard by its mark and brings it to the front.
    MarkRunningWizard(handle(), GetProductName());
}

LRESULT CSetupWizard::OnSheetMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    switch (message) {
    case WM_SIZE:
        OnSize();
        break;
    case WM_DESTROY:
        UnmarkRunningWizard(handle(), GetProductName());
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            LayOutButtons(*this, buttonState_, !relaunched_ && !productconfig::IsProcessElevated());
            FocusDefaultButton(*this, buttonState_);
            if (startupRequestDue_) SetTimer(kStartupRequestTimer, 0);
        }
        break;
    case WM_TIMER:
        if (wParam == kStartupRequestTimer) {
            KillTimer(kStartupRequestTimer);
            if (startupRequestDue_) {
                startupRequestDue_ = false;
                SendStartupRequest();
            }
            handled = true;
        }
        break;
    case WM_SYSCOMMAND:
        if ((wParam & 0xFFF0) == SC_CLOSE) {
            // On the last pages the close item is disabled and the page's button is the only way
            // on; Wine would still close the sheet on Alt+F4, so the command is dropped there.
            if (!IsCurrentPage(interruptPage_) && !IsCurrentPage(errorPage_)) ConfirmCancel();
            handled = true;
        }
        break;
    case WM_CLOSE:
        // Closing the window by any other way is the close item's command: the sheet's own handling
        // would end the run at once, with the download or the installation still running.
        if (!IsCurrentPage(interruptPage_) && !IsCurrentPage(errorPage_)) ConfirmCancel();
        handled = true;
        break;
    case WM_COMMAND: {
        const std::optional<ButtonRole> role = ButtonRoleOf(LOWORD(wParam));
        if (!role) break;
        if (*role == ButtonRole::Cancel) {
            // Escape sends this command too; once the run is ending, Cancel is disabled and means nothing.
            if (Button(ButtonRole::Cancel).IsEnabled()) ConfirmCancel();
        } else if (Button(*role).IsVisible()) {
            RunButtonCommand(*role);
        }
        handled = true;
        break;
    }
    default:
        break;
    }
    return 0;
}

void CSetupWizard::OnSize() {
    if (!chrome_.NormaliseClientSize(*this)) RebuildPictures();
}

void CSetupWizard::RebuildPictures() {
    chrome_.RebuildPictures(*this);
    if (const HWND page = CurrentPageWindow()) platform::ui::Window(page).Invalidate();
}

void CSetupWizard::RunButtonCommand(ButtonRole role) {
    switch (role) {
    case ButtonRole::Customize:
        SetActivePage(installDirPageIndex_);
        break;
    case ButtonRole::Install:
        if (relaunched_ || productconfig::IsProcessElevated()) {
            SetActivePage(downloadPageIndex_);
        } else {
            Button(ButtonRole::Install).Enable(false);
            RelaunchElevated();
        }
        break;
    default:  // Finish, Continue, Download Full Package: the run ends here.
        OpenExitLink();
        Destroy();
        break;
    }
}

void CSetupWizard::ConfirmCancel() {
    // While a box of the wizard is open (this question among them) the sheet is disabled, and a
    // person cannot ask again; a close sent to it meanwhile is not asked about either.
    if (confirmingCancel_ || !IsEnabled()) return;
    const std::wstring question =
        libi18nlite::ReplaceAll(libi18nlite::Translate(kCancelQuestionId), L"{PRODUCT}", GetProductName());
    confirmingCancel_ = true;
    downloadPage_.SetCancelQuestionOpen(true);
    const int answer = platform::ShowMessageBoxInAppContext(handle(), question, caption_, MB_YESNO | MB_ICONQUESTION);
    downloadPage_.SetCancelQuestionOpen(false);
    confirmingCancel_ = false;
    // The download page works on while the question is open: by the answer the run may have ended
    // on another page already.
    if (answer != IDYES || !IsWindow() || IsCurrentPage(interruptPage_) || IsCurrentPage(errorPage_)) return;
    if (IsCurrentPage(downloadPage_)) {
        downloadPage_.CancelWork();
    } else {
        ShowInterruptPage();
    }
}

void CSetupWizard::RelaunchElevated() {
    const std::wstring program = platform::GetModuleFileNameOf(nullptr, MAX_PATH);
    // A valid typed folder goes to the elevated copy; an invalid one has been reported and stays
    // in the edit box for correction: nothing is started with a folder the user did not choose.
    if (IsCurrentPage(installDirPage_) && !installDirPage_.CommitInstallDir()) {
        Button(ButtonRole::Install).Enable(true);
        return;
    }
    elevatedCopy_ = StartElevatedCopy(program, BuildRelaunchParameters(installDir_));
    if (elevatedCopy_) {
        Show(SW_HIDE);
        Destroy();
    } else {
        ShowErrorPage(ErrorKind::SetupInterrupted);
    }
}

platform::ui::Window CSetupWizard::Button(ButtonRole role) const { return Item(ButtonControlId(role)); }

bool CSetupWizard::IsCurrentPage(const platform::ui::PropertyPage& page) const {
    return page.handle() != nullptr && CurrentPageWindow() == page.handle();
}

HFONT CSetupWizard::GetInteriorTitleFont() const { return chrome_.InteriorTitleFont(); }

HFONT CSetupWizard::GetExteriorTitleFont() const { return chrome_.ExteriorTitleFont(); }

HBITMAP CSetupWizard::GetBanner() { return chrome_.Banner(); }

HBITMAP CSetupWizard::GetWatermark() { return chrome_.Watermark(); }

void CSetupWizard::TranslateWindowText(HWND window) const {
    const platform::ui::Window target(window);
    target.SetText(libi18nlite::ReplaceAll(target.Text(), L"{PRODUCT}", GetProductName()));
}

std::wstring CSetupWizard::GetCaption() const { return caption_; }

std::wstring CSetupWizard::GetProductName() const {
    return productconfig::GetProductFullNameWithVersion(product_.GetProduct(), productconfig::kProductVersionText);
}

std::wstring CSetupWizard::GetInstallDir() const { return installDir_; }

void CSetupWizard::SetInstallDir(const std::wstring& folder) { installDir_ = folder; }

bool CSetupWizard::IsInstallDirChanged() const { return libminiinstaller::IsInstallDirChanged(defaultDir_, installDir_); }

bool CSetupWizard::IsInstallDirRegistered() const { return installDirRegistered_; }

void CSetupWizard::ShowInterruptPage() {
    if (interruptPage_.sheet() != nullptr) return;  // the run ends on it once
    installDirPage_.DiscardTypedFolderOnLeave();
    const int index = PageCount();
    AddPage(interruptPage_);
    Send(PSM_CANCELTOCLOSE);
    SetActivePage(index);
}

HWND CSetupWizard::GetSheetWindow() const { return handle(); }

void CSetupWizard::SetButtonState(ButtonState state) {
    buttonState_ = state;
    ApplyButtonState(*this, state);
}

void CSetupWizard::ShowErrorPage(ErrorKind kind) {
    if (errorPage_.sheet() != nullptr) return;  // the run ends on it once
    errorPage_.SetErrorKind(kind);
    installDirPage_.DiscardTypedFolderOnLeave();
    const int index = PageCount();
    AddPage(errorPage_);
    SetActivePage(index);
}

std::wstring CSetupWizard::GetPackagePath(bool windows64) const { return packageLocation_.GetPackagePath(windows64); }

std::wstring CSetupWizard::GetPackageUrl(bool windows64) const {
    return PackageLink(links_, GetRequestLinkInputs(), windows64);
}

void CSetupWizard::OpenExitLink() const {
    ExitLinkSituation situation;
    situation.onInterruptPage = IsCurrentPage(interruptPage_);
    situation.errorKind = errorPage_.GetErrorKind();
    situation.details = exitLinkDetails_;
    situation.packageUrl = downloadPage_.GetPackageUrl();
    situation.baseParams = GetBaseQueryParams();
    libminiinstaller::OpenExitLink(ChooseExitLink(links_, situation));
}

void CSetupWizard::SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) {
    exitLinkDetails_ = std::make_pair(place, reason);
}

}  // namespace libminiinstaller
