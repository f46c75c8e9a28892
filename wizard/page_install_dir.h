#pragma once
// The first page of a normal start: shows the installation folder, lets the user type another or
// pick one in the folder browser, and hands an accepted folder to the wizard.

#include "wizard/page_chrome.h"
#include "wizard/wizard_navigation.h"
#include "wizard/wizard_values.h"

#include <optional>
#include <string>

namespace libminiinstaller {

// Checks `folder` by the install-folder rules; when it breaks one, shows the rule's warning (owned
// by `owner`, under `caption`) and returns false.
bool ValidateInstallDir(HWND owner, const std::wstring& caption, const std::wstring& folder);

class CSetupWizardPageInstallDir : public CCustomInteriorPageImpl<CSetupWizardPageInstallDir> {
public:
    // None of the references is owned; all outlive the page.
    CSetupWizardPageInstallDir(IWizardLooks& looks, IWizardNavigation& navigation, IWizardValues& values);

    // The edit box's folder becomes the installation folder when it is valid (true); otherwise the
    // warning has been shown, the typed text stays in the edit box for correction, and the result
    // is false. The page's window must exist.
    bool CommitInstallDir();

    // The page opens with `folder` in the edit box and, once it shows, the warning of the rule that
    // `folder` breaks: a folder handed over that cannot be used, for the user to choose again.
    // Before the page's window exists.
    void OpenWithRefusedFolder(const std::wstring& folder) { refusedFolder_ = folder; }

    // The next time the page is left, the typed folder is dropped instead of checked: the wizard is
    // ending (interrupt or error page), and no folder is needed any more.
    void DiscardTypedFolderOnLeave() { discardOnLeave_ = true; }

    // ValidateInstallDir owned by this page, under the wizard's caption.
    bool ValidateInstallDir(const std::wstring& folder) const;

    // The folder browser: the chosen folder, or empty when the user cancelled.
    static std::wstring BrowseForFolder(const std::wstring& title, HWND owner, const std::wstring& initialFolder);

protected:
    INT_PTR OnPageMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override;

private:
    void OnChange();
    bool Leave();
    void SetEditTabStop(bool tabStop) const;

    void WarnOfRefusedFolder();

    IWizardNavigation& navigation_;
    IWizardValues& values_;
    platform::ui::Window edit_;
    bool discardOnLeave_ = false;
    std::optional<std::wstring> refusedFolder_;
};

}  // namespace libminiinstaller
