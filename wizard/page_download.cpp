#include "wizard/page_download.h"

#include "wizard/work_error_report.h"

#include <commctrl.h>

namespace libminiinstaller {

namespace {
constexpr int kProgressRange = 65535;
}

CSetupWizardPageDownload::CSetupWizardPageDownload(ISetupWizardController& controller)
    : CCustomInteriorPageImpl(IDD_DOWNLOAD_PAGE, controller, {IDC_PAGE_TITLE}) {}

void CSetupWizardPageDownload::CancelWork() {
    platform::ui::Window(controller_.GetSheetWindow()).Item(IDCANCEL).Enable(false);
    // No work runs on this page yet, so there is nothing to wait for.
    CloseOrInterrupt();
}

void CSetupWizardPageDownload::CloseOrInterrupt() {
    libminiinstaller::CloseOrInterrupt(controller_.GetSheetWindow(), controller_);
}

INT_PTR CSetupWizardPageDownload::OnPageMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
    if (message == WM_INITDIALOG) {
        controller_.TranslateWindowText(Item(IDC_PAGE_TITLE).handle());
        controller_.TranslateWindowText(Item(IDC_DOWNLOAD_EXPLANATION).handle());
        Item(IDC_PROGRESS_BAR).Send(PBM_SETRANGE, 0, MAKELPARAM(0, kProgressRange));
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        controller_.SetButtonState(ButtonState::CancelOnly);
        SetNotifyResult(0);
        return TRUE;
    }
    handled = false;
    return FALSE;
}

}  // namespace libminiinstaller
