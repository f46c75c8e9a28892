#pragma once
// Where the wizard goes: which page shows, which buttons the sheet offers, and the details of the
// web page that ends the run. User-interface thread only.

#include <windows.h>

#include <string>

namespace libminiinstaller {

// Which of the repurposed sheet buttons show: Customize (12325), Install (12324), Download (12323),
// Finish or Continue (9) and Cancel (2) with the close item of the system menu.
enum class ButtonState : int {
    CancelOnly = 0,                  // Cancel
    CustomizeInstallDisabled = 1,    // Customize and Install shown but disabled, Cancel
    CustomizeInstall = 2,            // Customize, Install, Cancel
    Install = 3,                     // Install, Cancel
    Finish = 4,                      // Finish; Cancel and the close item disabled
    Continue = 5,                    // Finish captioned Continue; Cancel and the close item disabled
    DownloadFullPackage = 6,         // Download; Cancel and the close item disabled
};

// Why the error page is shown; chooses its texts, its button and its exit link.
enum class ErrorKind : int {
    None = 0,
    PackageDownloadFailed = 1,
    SetupInterrupted = 2,  // the elevated relaunch was refused or failed
    PowerPointMissing = 3,
    PowerPoint2003Only = 4,
};

class IWizardNavigation {
public:
    virtual ~IWizardNavigation() = default;

    // Null before the sheet window exists and after it is gone.
    virtual HWND GetSheetWindow() const = 0;
    // False once the package's own user interface has hidden the sheet (and before it shows).
    virtual bool IsSheetVisible() const = 0;
    virtual void SetButtonState(ButtonState state) = 0;
    // Appends the interrupt page, turns Cancel into Close and activates the page; once a run.
    virtual void ShowInterruptPage() = 0;
    // Stores the kind in the error page, appends the page and activates it; once a run.
    virtual void ShowErrorPage(ErrorKind kind) = 0;
    // Destroys the sheet, which ends the wizard's modal run without an exit link.
    virtual void CloseSheet() = 0;
    // The place and reason the exit link carries; replaces earlier ones.
    virtual void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) = 0;
};

}  // namespace libminiinstaller
