#pragma once
// The page that ends an interrupted run: a confirmed cancellation, or an installation that ended
// while the wizard was still shown.

#include "wizard/page_chrome.h"
#include "wizard/wizard_navigation.h"

namespace libminiinstaller {

class CSetupWizardPageInterrupt : public CCustomExteriorPageImpl<CSetupWizardPageInterrupt> {
public:
    // Neither reference is owned; both outlive the page.
    CSetupWizardPageInterrupt(IWizardLooks& looks, IWizardNavigation& navigation);

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    IWizardNavigation& navigation_;
};

}  // namespace libminiinstaller
