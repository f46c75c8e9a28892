#pragma once
// The page that ends an interrupted run: a confirmed cancellation, or an installation that ended
// while the wizard was still shown.

#include "wizard/page_chrome.h"

namespace libminiinstaller {

class CSetupWizardPageInterrupt : public CCustomExteriorPageImpl<CSetupWizardPageInterrupt> {
public:
    explicit CSetupWizardPageInterrupt(ISetupWizardController& controller);

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;
};

}  // namespace libminiinstaller
