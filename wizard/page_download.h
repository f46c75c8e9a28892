#pragma once
// The page on which the package is downloaded and installed. The elevated copy starts on it, and
// an elevated Install leads to it.

#include "wizard/page_chrome.h"

namespace libminiinstaller {

class CSetupWizardPageDownload : public CCustomInteriorPageImpl<CSetupWizardPageDownload> {
public:
    explicit CSetupWizardPageDownload(ISetupWizardController& controller);

    // The user confirmed Cancel while this page is current: Cancel is disabled and the work stops;
    // then the run ends on the interrupt page (or ends when the wizard is hidden).
    void CancelWork();

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void CloseOrInterrupt();
};

}  // namespace libminiinstaller
