#pragma once
// The installer's whole user interface: a Wizard97 property sheet with the install-folder,
// download, interrupt and error pages. It decides which page is shown, runs the commands of the
// button row (button_row.h), asks before cancelling and starts the elevated copy. The pages reach it
// through the interface each needs: its looks (CSheetLooks), its navigation (the wizard itself) and
// its values (SetupWizardBase). User-interface thread only.

#include "platform/ui/property_sheet.h"
#include "wizard/button_row.h"
#include "wizard/page_download.h"
#include "wizard/page_error.h"
#include "wizard/page_install_dir.h"
#include "wizard/page_interrupt.h"
#include "wizard/setup_wizard_base.h"
#include "wizard/sheet_looks.h"
#include "wizard/startup_notification.h"
#include "wizard/wizard_navigation.h"

#include <optional>
#include <string>
#include <utility>

namespace libminiinstaller {

class CSetupWizard : public platform::ui::PropertySheet, public IWizardNavigation, public SetupWizardBase {
public:
    // Builds the pages and decides the start page. With `relaunched` (the elevated copy) the wizard
    // holds only the download page; otherwise it sends the start-up request and shows the
    // install-folder page, or the error page when the product needs a PowerPoint that is missing.
    CSetupWizard(const IURLProvider& links, const reg_utils::IProductInformation& product, bool relaunched);
    // Gives the start-up request a moment, then destroys the pages and removes the run's temporary
    // folder.
    ~CSetupWizard() override;

    // Runs the wizard modally until its window is destroyed; rethrows a failure raised inside it.
    void RunModal(HWND parent);

    // The folder the first copy chose, for the elevated copy. It is checked by the install-folder
    // rules first; for a folder that breaks one (a drive mapped only in the user's own session, say)
    // the wizard opens on the install-folder page instead, with that folder and the rule's warning,
    // so that the user chooses again. Before RunModal.
    void UseHandedOverInstallDir(const std::wstring& folder);

    // After the modal run: whether the run went on in an elevated copy, and that copy's process
    // (null when the shell gave none).
    bool HandedOver() const { return elevatedCopy_.has_value(); }
    HANDLE ElevatedCopy() const { return elevatedCopy_ ? elevatedCopy_->get() : nullptr; }

    IWizardLooks& Looks() { return looks_; }

    // IWizardNavigation
    HWND GetSheetWindow() const override { return handle(); }
    bool IsSheetVisible() const override { return IsVisible(); }
    void SetButtonState(ButtonState state) override;
    void ShowInterruptPage() override;
    void ShowErrorPage(ErrorKind kind) override;
    void CloseSheet() override { Destroy(); }
    void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) override {
        exitLinkDetails_ = std::make_pair(place, reason);
    }

protected:
    void Prepare(PROPSHEETHEADERW& header) override { CSheetLooks::PrepareSheet(header); }
    void OnInitialized() override;
    LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void OnShown();
    // Closing by the close item, Alt+F4 or WM_CLOSE.
    void OnClose();
    void RunButtonCommand(ButtonRole role);
    void ConfirmCancel();
    // Opens the web page that ends the run, chosen by the current page and the error kind.
    void OpenExitLink() const;
    void RelaunchElevated();
    platform::ui::Window Button(ButtonRole role) const;
    // The last pages, appended once; the install-folder page forgets a typed folder it still holds.
    void EndOnPage(platform::ui::PropertyPage& page);

    // Before the pages, which use it.
    CSheetLooks looks_;
    CSetupWizardPageInstallDir installDirPage_;
    CSetupWizardPageDownload downloadPage_;
    CSetupWizardPageInterrupt interruptPage_;
    CSetupWizardPageError errorPage_;
    int installDirPageIndex_ = -1;
    int downloadPageIndex_ = -1;
    std::optional<std::pair<std::wstring, std::wstring>> exitLinkDetails_;
    ButtonState buttonState_ = ButtonState::CancelOnly;
    bool confirmingCancel_ = false;
    // The elevated copy: its Install never relaunches again, whatever its token says.
    bool relaunched_ = false;
    std::optional<platform::UniqueKernelHandle> elevatedCopy_;
    // Last, so that the request is given up before the pages go. Waits for the sheet to show (OnShown).
    CStartupNotification startupNotification_;
};

}  // namespace libminiinstaller
