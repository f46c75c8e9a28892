#pragma once
// What the pages, the download's retry prompt and the elevated relaunch ask of the wizard. All
// operations run on the user-interface thread.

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

class ISetupWizardController {
public:
    virtual ~ISetupWizardController() = default;

    // Fonts owned by the wizard, alive as long as it is.
    virtual HFONT GetInteriorTitleFont() const = 0;
    virtual HFONT GetExteriorTitleFont() const = 0;
    // The pictures the pages draw, owned by the wizard and made for the sheet's size; null before the
    // sheet window exists and when a picture cannot be had.
    virtual HBITMAP GetBanner() = 0;
    virtual HBITMAP GetWatermark() = 0;
    // Replaces every "{PRODUCT}" in the window's current text with GetProductName (no catalog
    // lookup: the text was translated when the dialog was created).
    virtual void TranslateWindowText(HWND window) const = 0;
    // "{PRODUCT} Setup", formatted once when the wizard is built.
    virtual std::wstring GetCaption() const = 0;
    // The configured product's full name, a blank and the version text: the value of {PRODUCT}.
    virtual std::wstring GetProductName() const = 0;
    virtual std::wstring GetInstallDir() const = 0;
    virtual void SetInstallDir(const std::wstring& folder) = 0;
    // Whether the installation folder differs from the default one as a path (letter case, a
    // trailing separator and backslash against slash do not count).
    virtual bool IsInstallDirChanged() const = 0;
    // Whether the default folder came from an earlier installation's registration.
    virtual bool IsInstallDirRegistered() const = 0;
    // Appends the interrupt page, turns Cancel into Close and activates the page.
    virtual void ShowInterruptPage() = 0;
    // Null before the sheet window exists and after it is gone.
    virtual HWND GetSheetWindow() const = 0;
    virtual void SetButtonState(ButtonState state) = 0;
    // Stores the kind in the error page, appends the page and activates it.
    virtual void ShowErrorPage(ErrorKind kind) = 0;
    // The package's local path and web download link for 64-bit (true) or 32-bit Windows.
    virtual std::wstring GetPackagePath(bool windows64) const = 0;
    virtual std::wstring GetPackageUrl(bool windows64) const = 0;
    // The place and reason the exit link carries; replaces earlier ones.
    virtual void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) = 0;
};

}  // namespace libminiinstaller
