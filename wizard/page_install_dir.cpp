#include "wizard/page_install_dir.h"

#include "platform/message_box.h"
#include "platform/service.h"
#include "platform/ui/keyboard_focus.h"
#include "wizard/folder_browser.h"
#include "wizard/install_dir_rules.h"

#include <utility>

namespace libminiinstaller {

namespace {
// Puts the edit box into the tab order once the page has settled after its activation.
constexpr UINT_PTR kTabStopTimer = 1;
constexpr wchar_t kBrowseTitle[] = L"Browse to the destination folder";
// Posted by the first activation when the page opens with a refused folder: the warning comes once
// the page shows.
constexpr UINT kWarnOfRefusedFolderMessage = WM_APP + 1;
}  // namespace

bool ValidateInstallDir(HWND owner, const std::wstring& caption, const std::wstring& folder) {
    const std::optional<std::wstring> problem = FindInstallDirProblem(folder);
    if (!problem) return true;
    platform::ShowMessageBoxInAppContext(owner, *problem, caption, MB_ICONWARNING | MB_OK);
    return false;
}

CSetupWizardPageInstallDir::CSetupWizardPageInstallDir(IWizardLooks& looks, IWizardNavigation& navigation,
                                                       IWizardValues& values)
    : CCustomInteriorPageImpl(IDD_INSTALL_DIR_PAGE, looks), navigation_(navigation), values_(values) {}

bool CSetupWizardPageInstallDir::ValidateInstallDir(const std::wstring& folder) const {
    return libminiinstaller::ValidateInstallDir(handle(), looks_.GetCaption(), folder);
}

bool CSetupWizardPageInstallDir::CommitInstallDir() {
    const std::wstring folder = edit_.Text();
    if (!ValidateInstallDir(folder)) {
        platform::ui::SetKeyboardFocus(edit_);
        return false;
    }
    values_.SetInstallDir(folder);
    SetEditTabStop(false);
    return true;
}

std::wstring CSetupWizardPageInstallDir::BrowseForFolder(const std::wstring& title, HWND owner,
                                                         const std::wstring& initialFolder) {
    return libminiinstaller::BrowseForFolder(platform::Service<platform::IFolderBrowser>(), title, owner, initialFolder);
}

INT_PTR CSetupWizardPageInstallDir::OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) {
    switch (message) {
    case WM_INITDIALOG:
        looks_.TranslateWindowText(Item(IDC_INSTALL_DIR_LABEL).handle());
        edit_ = Item(IDC_INSTALL_DIR);
        edit_.SetText(refusedFolder_.value_or(values_.GetInstallChoice().folder));
        return TRUE;
    case kWarnOfRefusedFolderMessage:
        WarnOfRefusedFolder();
        return TRUE;
    case WM_TIMER:
        if (wParam != kTabStopTimer) break;
        KillTimer(kTabStopTimer);
        SetEditTabStop(true);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) != IDC_CHANGE_INSTALL_DIR || HIWORD(wParam) != BN_CLICKED) break;
        OnChange();
        return TRUE;
    case WM_NOTIFY: {
        const UINT code = reinterpret_cast<const NMHDR*>(lParam)->code;
        if (code == PSN_SETACTIVE) {
            discardOnLeave_ = false;
            if (refusedFolder_) Post(kWarnOfRefusedFolderMessage);
            SetTimer(kTabStopTimer, 0);
            navigation_.SetButtonState(ButtonState::Install);
            SetNotifyResult(0);
            return TRUE;
        }
        if (code == PSN_KILLACTIVE) {
            SetNotifyResult(Leave() ? FALSE : TRUE);
            return TRUE;
        }
        break;
    }
    default:
        break;
    }
    handled = false;
    return FALSE;
}

void CSetupWizardPageInstallDir::WarnOfRefusedFolder() {
    if (!refusedFolder_) return;
    const std::wstring folder = *std::exchange(refusedFolder_, std::nullopt);
    ValidateInstallDir(folder);
    platform::ui::SetKeyboardFocus(edit_);
}

void CSetupWizardPageInstallDir::OnChange() {
    const std::wstring folder = edit_.Text();
    if (!ValidateInstallDir(folder)) {
        platform::ui::SetKeyboardFocus(edit_);
        return;
    }
    const std::wstring chosen = BrowseForFolder(libi18nlite::Translate(kBrowseTitle), handle(), folder);
    if (!chosen.empty()) edit_.SetText(chosen);
}

bool CSetupWizardPageInstallDir::Leave() {
    if (discardOnLeave_) {
        edit_.SetText(values_.GetInstallChoice().folder);
        SetEditTabStop(false);
        return true;
    }
    return CommitInstallDir();
}

void CSetupWizardPageInstallDir::SetEditTabStop(bool tabStop) const {
    const LONG_PTR style = edit_.Style();
    edit_.SetStyle(tabStop ? (style | WS_TABSTOP) : (style & ~static_cast<LONG_PTR>(WS_TABSTOP)));
}

}  // namespace libminiinstaller
