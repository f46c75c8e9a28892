#pragma once
// Turns a failure of the background work (download or installation) into what the user sees:
// after a download, the error page; after an installation, an error box and then the interrupt
// page (or the end of the program when the package's user interface had hidden the wizard).

#include "wizard/wizard_looks.h"
#include "wizard/wizard_navigation.h"

#include <exception>
#include <optional>
#include <string>

namespace libminiinstaller {

enum class WorkPhase { Downloading, Installing };

// What the report needs of the run that failed.
class IFailedRun {
public:
    virtual ~IFailedRun() = default;
    virtual WorkPhase GetPhase() const = 0;
    // An error box (error icon, OK) owned by the download page, by the wizard's box convention.
    virtual void ShowErrorBox(const std::wstring& text, const std::wstring& caption) = 0;
    // The run's ending: CloseOrInterrupt below.
    virtual void CloseOrInterrupt() = 0;
};

struct WorkErrorDescription {
    bool userCancelled = false;  // Cancel in the download's retry prompt: no error at all
    std::wstring details;
    // Set for a Windows Installer failure: the exit link's place ("error_1603"); the reason is the details.
    std::optional<std::wstring> exitLinkPlace;
};

// Classifies `failure` by its type, most specific first. A null pointer (a failure that was lost on
// the way) is described as an unknown error.
WorkErrorDescription DescribeWorkError(std::exception_ptr failure);

// The report itself, on the user-interface thread, after the run has stopped its ticks. The box
// names the product and carries the caption of `looks`.
void ReportWorkError(std::exception_ptr failure, const IWizardLooks& looks, IWizardNavigation& navigation,
                     IFailedRun& run);

// The run's ending: when the sheet is still visible the interrupt page follows; when the
// package's user interface hid it, the sheet is closed, which ends the modal run.
void CloseOrInterrupt(IWizardNavigation& navigation);

}  // namespace libminiinstaller
