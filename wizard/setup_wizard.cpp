#include "wizard/setup_wizard.h"

#include "lib/productconfig/product_table.h"
#include "lib/productconfig/system_probes.h"
#include "platform/ui/app_module.h"
#include "platform/version_resource.h"
#include "wizard/button_row.h"
#include "wizard/cancel_question.h"
#include "wizard/elevation.h"
#include "wizard/exit_link.h"
#include "wizard/install_dir_rules.h"
#include "wizard/powerpoint_check.h"
#include "wizard/relaunch_command_line.h"
#include "wizard/running_wizard.h"

#include <commctrl.h>

namespace libminiinstaller {

namespace {

constexpr DWORD kSheetFlags = PSH_USECALLBACK | PSH_WATERMARK | PSH_HEADER | PSH_WIZARD_LITE | PSH_WIZARD97;

}  // namespace

CSetupWizard::CSetupWizard(const IURLProvider& links, const reg_utils::IProductInformation& product, bool relaunched)
    : PropertySheet(kSheetFlags),
      SetupWizardBase(links, product),
      looks_(platform::ui::AppModule::Instance(),
             productconfig::GetProductFullNameWithVersion(product_.GetProduct(), productconfig::kProductVersionText)),
      installDirPage_(looks_, *this, *this),
      downloadPage_(looks_, *this, *this),
      interruptPage_(looks_, *this),
      errorPage_(looks_, *this),
      relaunched_(relaunched),
      startupNotification_(relaunched ? std::function<std::wstring()>()
                                      : [this] { return StartupRequestLink(links_, GetRequestLinkInputs()); }) {
    if (!relaunched) installDirPageIndex_ = AddPage(installDirPage_);
    downloadPageIndex_ = AddPage(downloadPage_);
    if (!relaunched && productconfig::ProductRequiresPowerPoint(product_.GetProduct())) {
        const ErrorKind problem = FindPowerPointProblem();
        if (problem != ErrorKind::None) ShowErrorPage(problem);
    }
}

// Out of line: defined in each user's object, the destructor's thunks for the interfaces' bases
// would clash at link time.
CSetupWizard::~CSetupWizard() = default;

void CSetupWizard::RunModal(HWND parent) { PropertySheet::RunModal(platform::ui::AppModule::Instance(), parent); }

void CSetupWizard::UseHandedOverInstallDir(const std::wstring& folder) {
    if (!FindInstallDirProblem(folder)) {
        SetInstallDir(folder);
        return;
    }
    installDirPage_.OpenWithRefusedFolder(folder);
    installDirPageIndex_ = AddPage(installDirPage_);
    SetActivePage(installDirPageIndex_);
}

void CSetupWizard::OnInitialized() {
    looks_.InitializeSheet(*this);
    // The sheet has taken its size before this point (no WM_SIZE may follow), and the start page is
    // created right after it: the pictures are made now for that page (a resize brings its WM_SIZE).
    looks_.FitToSheet(*this);
    // Started without an owner, the wizard would open at the corner of the screen.
    if (!Owner().handle()) CenterOnScreen();
    // A second start of the installer finds this wizard by its mark and brings it to the front.
    MarkRunningWizard(handle(), looks_.GetProductName());
}

LRESULT CSetupWizard::OnSheetMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) {
    handled = false;
    switch (message) {
    case WM_SIZE:
        looks_.FitToSheet(*this);
        break;
    case WM_DESTROY:
        UnmarkRunningWizard(handle(), looks_.GetProductName());
        break;
    case WM_SHOWWINDOW:
        if (wParam) OnShown();
        break;
    case WM_TIMER:
        handled = startupNotification_.OnSheetTimer(*this, wParam);
        break;
    case WM_SYSCOMMAND:
    case WM_CLOSE:
        // Closing the window by any other way is the close item's command: the sheet's own handling
        // would end the run at once, with the download or the installation still running.
        if (message == WM_CLOSE || (wParam & 0xFFF0) == SC_CLOSE) {
            OnClose();
            handled = true;
        }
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

void CSetupWizard::OnShown() {
    LayOutButtons(*this, buttonState_, !relaunched_ && !productconfig::IsProcessElevated());
    FocusDefaultButton(*this, buttonState_);
    startupNotification_.OnSheetShown(*this);
}

void CSetupWizard::OnClose() {
    // On the last pages the close item is disabled and the page's button is the only way on; Wine
    // would still close the sheet on Alt+F4, so the command is dropped there.
    if (!IsCurrentPage(interruptPage_) && !IsCurrentPage(errorPage_)) ConfirmCancel();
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
    confirmingCancel_ = true;
    downloadPage_.SetCancelQuestionOpen(true);
    const bool cancel = AskToCancel(handle(), looks_);
    downloadPage_.SetCancelQuestionOpen(false);
    confirmingCancel_ = false;
    // The download page works on while the question is open: by the answer the run may have ended
    // on another page already.
    if (!cancel || !IsWindow() || IsCurrentPage(interruptPage_) || IsCurrentPage(errorPage_)) return;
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
    elevatedCopy_ = StartElevatedCopy(program, BuildRelaunchParameters(GetInstallChoice().folder));
    if (elevatedCopy_) {
        Show(SW_HIDE);
        Destroy();
    } else {
        ShowErrorPage(ErrorKind::SetupInterrupted);
    }
}

platform::ui::Window CSetupWizard::Button(ButtonRole role) const { return Item(ButtonControlId(role)); }

void CSetupWizard::ShowInterruptPage() {
    if (interruptPage_.sheet() != nullptr) return;  // the run ends on it once
    Send(PSM_CANCELTOCLOSE);
    EndOnPage(interruptPage_);
}

void CSetupWizard::SetButtonState(ButtonState state) {
    buttonState_ = state;
    ApplyButtonState(*this, state);
}

void CSetupWizard::ShowErrorPage(ErrorKind kind) {
    if (errorPage_.sheet() != nullptr) return;  // the run ends on it once
    errorPage_.SetErrorKind(kind);
    EndOnPage(errorPage_);
}

void CSetupWizard::EndOnPage(platform::ui::PropertyPage& page) {
    installDirPage_.DiscardTypedFolderOnLeave();
    SetActivePage(AddPage(page));
}

void CSetupWizard::OpenExitLink() const {
    ExitLinkSituation situation;
    situation.onInterruptPage = IsCurrentPage(interruptPage_);
    situation.errorKind = errorPage_.GetErrorKind();
    situation.details = exitLinkDetails_;
    situation.packageUrl = PackageAddressIfMade();
    situation.baseParams = GetBaseQueryParams();
    libminiinstaller::OpenExitLink(ChooseExitLink(links_, situation));
}

}  // namespace libminiinstaller
