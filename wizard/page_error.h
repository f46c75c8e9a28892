#pragma once
// The page that ends a run that failed: a failed download, a refused elevation, or a machine
// without the PowerPoint the product needs. Its texts and its one button follow the error kind.

#include "wizard/page_chrome.h"
#include "wizard/wizard_navigation.h"

namespace libminiinstaller {

class CSetupWizardPageError : public CCustomExteriorPageImpl<CSetupWizardPageError> {
public:
    // Neither reference is owned; both outlive the page.
    CSetupWizardPageError(IWizardLooks& looks, IWizardNavigation& navigation);

    // Set before the page is added; read when it is activated.
    void SetErrorKind(ErrorKind kind) { kind_ = kind; }
    ErrorKind GetErrorKind() const { return kind_; }

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void ShowTexts() const;

    IWizardNavigation& navigation_;
    platform::ui::Window title_;
    platform::ui::Window description_;
    ErrorKind kind_ = ErrorKind::None;
};

}  // namespace libminiinstaller
