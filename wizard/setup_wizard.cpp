#include "wizard/setup_wizard.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/language_region.h"
#include "lib/i18n/placeholders.h"
#include "lib/i18n/setup_texts.h"
#include "lib/productconfig/system_probes.h"
#include "platform/ui/app_module.h"
#include "platform/message_box.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/version_resource.h"
#include "wizard/default_install_dir.h"
#include "wizard/elevation.h"
#include "wizard/exit_link.h"
#include "wizard/install_dir_rules.h"
#include "wizard/sheet_metrics.h"

#include <commctrl.h>

namespace libminiinstaller {

namespace {

#if defined(__i386__)
// The sheet description's size on the 32-bit program that ships.
static_assert(sizeof(PROPSHEETHEADERW) == 52, "PROPSHEETHEADERW of a 32-bit program");
#endif

// The sheet's standard buttons, with the roles the installer gives them.
constexpr int kDownloadButton = 12323;   // Back
constexpr int kInstallButton = 12324;    // Next
constexpr int kCustomizeButton = 12325;  // Finish
constexpr int kFinishButton = 9;         // Help: Finish or Continue
constexpr int kCancelButton = IDCANCEL;

// BCM_SETSHIELD: the elevation shield on a button (comctl32 6 on Windows Vista and later).
constexpr UINT kSetShieldMessage = 0x160C;

constexpr DWORD kSheetFlags = PSH_USECALLBACK | PSH_WATERMARK | PSH_HEADER | PSH_WIZARD_LITE | PSH_WIZARD97;

constexpr wchar_t kCancelQuestionId[] = L"Are you sure you want to cancel {PRODUCT} installation?";

// Which buttons a state shows and enables. Hidden buttons are left enabled.
// Which buttons a state shows and enables. A state that hides Customize and Install leaves their
// enabled state as it is (a refused relaunch keeps Install disabled).
struct ButtonStateRow {
    bool customizeShown;
    bool installShown;
    bool customizeAndInstallEnabled;
    bool downloadShown;
    bool finishShown;
    bool cancelEnabled;
};

ButtonStateRow RowOf(ButtonState state) {
    switch (state) {
    case ButtonState::CustomizeInstallDisabled: return {true, true, false, false, false, true};
    case ButtonState::CustomizeInstall: return {true, true, true, false, false, true};
    case ButtonState::Install: return {false, true, true, false, false, true};
    case ButtonState::Finish:
    case ButtonState::Continue: return {false, false, false, false, true, false};
    case ButtonState::DownloadFullPackage: return {false, false, false, true, false, false};
    default: return {false, false, false, false, false, true};
    }
}

bool IsContinueState(ButtonState state) { return state == ButtonState::Continue; }

}  // namespace

CSetupWizard::CSetupWizard(const IURLProvider& links, const reg_utils::IProductInformation& product, bool relaunched)
    : PropertySheet(kSheetFlags),
      SetupWizardBase(links, product),
      installDirPage_(*this),
      downloadPage_(*this),
      interruptPage_(*this),
      errorPage_(*this) {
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
    SendStartupRequest();
    installDirPageIndex_ = PageCount();
    AddPage(installDirPage_);
    downloadPageIndex_ = PageCount();
    AddPage(downloadPage_);
    if (productconfig::ProductRequiresPowerPoint(product_.GetProduct())) CheckPowerPoint();
}

CSetupWizard::~CSetupWizard() {
    // The start-up request's outcome does not matter to anyone, and a site that holds it must not
    // hold the program's end: it gets a moment to finish, then is given up.
    constexpr std::chrono::milliseconds kStartupRequestGrace{500};
    pingDownloader_.StopWithin(kStartupRequestGrace);
}

void CSetupWizard::RunModal(HWND parent) { PropertySheet::RunModal(platform::ui::AppModule::Instance(), parent); }

void CSetupWizard::UseHandedOverInstallDir(const std::wstring& folder) {
    if (ValidateInstallDir(nullptr, caption_, folder)) installDir_ = folder;
}

void CSetupWizard::SendStartupRequest() {
    try {
        pingDownloader_.Start(links_.GetUrl(apputils::kExeLaunchedLinkId, apputils::Place::None, GetBaseQueryParams()),
                              std::wstring());
    } catch (...) {
        // The request only tells the site that the installer started; nothing depends on it.
    }
}

void CSetupWizard::CheckPowerPoint() {
    const auto found = [](int minimumMajor) {
        return !productconfig::FindPowerPoint(minimumMajor, false).empty() ||
               !productconfig::FindPowerPoint(minimumMajor, true).empty();
    };
    if (found(12)) return;
    ShowErrorPage(found(11) ? ErrorKind::PowerPoint2003Only : ErrorKind::PowerPointMissing);
}

void CSetupWizard::Prepare(PROPSHEETHEADERW& header) {
    // The pictures are the pages' own bitmap controls; the sheet is given names it finds nothing for.
    header.pszbmWatermark = L"";
    header.pszbmHeader = L"";
    header.pszCaption = L"";
}

void CSetupWizard::OnInitialized() {
    chrome_.InitializeSheet(*this, module(), caption_);
    // The sheet has taken its size before this point (no WM_SIZE may follow), and the start page is
    // created right after it: the pictures are made now for that page (a resize brings its WM_SIZE).
    OnSize();
    // Started without an owner, the wizard would open at the corner of the screen.
    if (!Owner().handle()) CenterOnScreen();
}

LRESULT CSetupWizard::OnSheetMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    switch (message) {
    case WM_SIZE:
        OnSize();
        break;
    case WM_SHOWWINDOW:
        if (wParam) {
            LayoutButtons();
            platform::ui::SetKeyboardFocus(Item(kInstallButton));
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
        const int id = LOWORD(wParam);
        if (id == kCancelButton) {
            // Escape sends this command too; once the run is ending, Cancel is disabled and means nothing.
            if (Item(kCancelButton).IsEnabled()) ConfirmCancel();
            handled = true;
        } else if (id == kFinishButton || id == kCustomizeButton || id == kInstallButton || id == kDownloadButton) {
            if (Item(id).IsVisible()) RunButtonCommand(id);
            handled = true;
        }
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
    chrome_.RebuildPictures(*this, module());
    installDirPage_.SetBanner(chrome_.Banner());
    downloadPage_.SetBanner(chrome_.Banner());
    interruptPage_.SetWatermark(chrome_.Watermark());
    errorPage_.SetWatermark(chrome_.Watermark());
}

void CSetupWizard::LayoutButtons() {
    const platform::ui::Window cancel = Item(kCancelButton);
    const platform::ui::Window install = Item(kInstallButton);
    const platform::ui::Window download = Item(kDownloadButton);
    const RECT cancelRect = cancel.ScreenRect();
    const RECT installRect = install.ScreenRect();
    const LONG installGap = cancelRect.left - installRect.right;
    const LONG customizeGap = installRect.left - download.ScreenRect().right;
    const LONG rightEdge = Item(kFinishButton).ScreenRect().right;

    // Gives the button its caption and width and puts its right edge at `right`; its new rectangle.
    const auto place = [](const platform::ui::Window& button, const wchar_t* captionId, LONG right, bool shield) {
        button.SetText(libi18nlite::Translate(captionId));
        if (shield) button.Send(kSetShieldMessage, 0, TRUE);
        RECT rect = button.ScreenRect();
        rect.right = right;
        rect.left = right - ButtonWidthFor(MeasureButtonText(button, 0), shield);
        button.SetScreenRect(rect);
        return rect;
    };
    const RECT newCancel = place(cancel, L"WIZARD_BTN_CANCEL", rightEdge, false);
    const RECT newInstall = place(install, L"WIZARD_BTN_INSTALL", newCancel.left - installGap, !productconfig::IsProcessElevated());
    place(Item(kFinishButton), IsContinueState(buttonState_) ? L"WIZARD_BTN_CONTINUE" : L"WIZARD_BTN_FINISH",
          newInstall.right, false);
    place(download, L"WIZARD_BTN_DOWNLOAD", newInstall.right, false);
    place(Item(kCustomizeButton), L"WIZARD_BTN_CUSTOMIZE", newInstall.left - customizeGap, false);
}

void CSetupWizard::RunButtonCommand(int id) {
    switch (id) {
    case kCustomizeButton:
        SetActivePage(installDirPageIndex_);
        break;
    case kInstallButton:
        if (productconfig::IsProcessElevated()) {
            SetActivePage(downloadPageIndex_);
        } else {
            Item(kInstallButton).Enable(false);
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
    const int answer = platform::ShowMessageBoxInAppContext(handle(), question, caption_, MB_YESNO | MB_ICONQUESTION);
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
    // A valid typed folder goes to the elevated copy; an invalid one has been reported and the
    // previous folder goes instead.
    if (IsCurrentPage(installDirPage_)) installDirPage_.CommitInstallDir();
    if (StartElevatedCopy(program, BuildRelaunchParameters(installDir_))) {
        Show(SW_HIDE);
        Destroy();
    } else {
        ShowErrorPage(ErrorKind::SetupInterrupted);
    }
}

bool CSetupWizard::IsCurrentPage(const platform::ui::PropertyPage& page) const {
    return page.handle() != nullptr && CurrentPageWindow() == page.handle();
}

HFONT CSetupWizard::GetInteriorTitleFont() const { return chrome_.InteriorTitleFont(); }

HFONT CSetupWizard::GetExteriorTitleFont() const { return chrome_.ExteriorTitleFont(); }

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
    const ButtonStateRow row = RowOf(state);
    const platform::ui::Window customize = Item(kCustomizeButton);
    const platform::ui::Window install = Item(kInstallButton);
    customize.Show(row.customizeShown ? SW_SHOW : SW_HIDE);
    install.Show(row.installShown ? SW_SHOW : SW_HIDE);
    if (row.customizeShown || row.installShown) {
        customize.Enable(row.customizeAndInstallEnabled);
        install.Enable(row.customizeAndInstallEnabled);
    }
    Item(kDownloadButton).Show(row.downloadShown ? SW_SHOW : SW_HIDE);
    const platform::ui::Window finish = Item(kFinishButton);
    if (IsContinueState(state)) finish.SetText(libi18nlite::Translate(L"WIZARD_BTN_CONTINUE"));
    finish.Show(row.finishShown ? SW_SHOW : SW_HIDE);
    Item(kCancelButton).Enable(row.cancelEnabled);
    EnableSystemClose(row.cancelEnabled);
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
    apputils::QueryParameters params = GetBaseQueryParams();
    params[apputils::QueryKey::Lang] = std::wstring(cvinfo::LanguageSettingCode(product_.GetLanguage()));
    params[apputils::QueryKey::Version] = productconfig::kProductVersionText;
    if (windows64 && productconfig::HasPackage64(product_.GetProduct())) {
        params[apputils::QueryKey::Platform] = L"64";
    }
    return links_.GetDownloadUrl(params);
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
