#include "wizard/page_interrupt.h"

namespace libminiinstaller {

CSetupWizardPageInterrupt::CSetupWizardPageInterrupt(ISetupWizardController& controller)
    : CCustomExteriorPageImpl(IDD_INTERRUPT_PAGE, controller) {}

INT_PTR CSetupWizardPageInterrupt::OnPageMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
    if (message == WM_INITDIALOG) {
        controller_.TranslateWindowText(Item(IDC_PAGE_TITLE).handle());
        controller_.TranslateWindowText(Item(IDC_PAGE_DESCRIPTION).handle());
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        controller_.SetButtonState(ButtonState::Finish);
        SetNotifyResult(0);
        return TRUE;
    }
    handled = false;
    return FALSE;
}

}  // namespace libminiinstaller
