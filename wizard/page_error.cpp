#include "wizard/page_error.h"

#include "lib/cpsutils/include/error_info.h"
#include "wizard/taskbar_progress.h"

namespace libminiinstaller {

CSetupWizardPageError::CSetupWizardPageError(IWizardLooks& looks, IWizardNavigation& navigation)
    : CCustomExteriorPageImpl(IDD_ERROR_PAGE, looks), navigation_(navigation) {}

INT_PTR CSetupWizardPageError::OnPageMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) {
    if (message == WM_INITDIALOG) {
        title_ = Item(IDC_PAGE_TITLE);
        description_ = Item(IDC_PAGE_DESCRIPTION);
        return TRUE;
    }
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
        ShowTexts();
        switch (kind_) {
        case ErrorKind::PackageDownloadFailed: navigation_.SetButtonState(ButtonState::DownloadFullPackage); break;
        case ErrorKind::PowerPoint2003Only: navigation_.SetButtonState(ButtonState::Continue); break;
        default: navigation_.SetButtonState(ButtonState::Finish); break;
        }
        // The page waits for the user, who may be doing something else meanwhile.
        CTaskbarProgress(navigation_.GetSheetWindow()).Show(TaskbarView::Failed);
        SetNotifyResult(0);
        return TRUE;
    }
    handled = false;
    return FALSE;
}

void CSetupWizardPageError::ShowTexts() const {
    const auto [titleId, descriptionId] = cpsutils::GetErrorInfo(static_cast<int>(kind_));
    title_.SetText(libi18nlite::Translate(titleId));
    description_.SetText(libi18nlite::Translate(descriptionId));
    looks_.TranslateWindowText(title_.handle());
    looks_.TranslateWindowText(description_.handle());
}

}  // namespace libminiinstaller
