#include "wizard/page_interrupt.h"

namespace libminiinstaller {

CSetupWizardPageInterrupt::CSetupWizardPageInterrupt(IWizardLooks& looks, IWizardNavigation& navigation)
    : CCustomExteriorPageImpl(IDD_INTERRUPT_PAGE, looks), navigation_(navigation) {}

INT_PTR CSetupWizardPageInterrupt::OnPageMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
    if (message == WM_INITDIALOG) {
        looks_.TranslateWindowText(Item(IDC_PAGE_TITLE).handle());
        looks_.TranslateWindowText(Item(IDC_PAGE_DESCRIPTION).handle());
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        navigation_.SetButtonState(ButtonState::Finish);
        SetNotifyResult(0);
        return TRUE;
    }
    handled = false;
    return FALSE;
}

}  // namespace libminiinstaller
