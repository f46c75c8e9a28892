#pragma once
// Turns a failure of the background work (download or installation) into what the user sees:
// after a download, the error page; after an installation, an error box and then the interrupt
// page (or the end of the program when the package's user interface had hidden the wizard).

#include <windows.h>

#include <exception>
#include <functional>
#include <optional>
#include <string>

namespace libminiinstaller {

enum class WorkPhase { Downloading, Installing };

// The error-page kind of a failed package download.
constexpr int kPackageDownloadFailedKind = 1;

// What the download page and its wizard offer the report.
class IWorkErrorTarget {
public:
    virtual ~IWorkErrorTarget() = default;
    virtual WorkPhase GetPhase() const = 0;
    virtual std::wstring GetProductName() const = 0;
    virtual std::wstring GetCaption() const = 0;
    virtual void ShowErrorPage(int kind) = 0;
    virtual void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) = 0;
    // An error box (error icon, OK) owned by the page's window, by the wizard's box convention.
    virtual void ShowErrorBox(const std::wstring& text, const std::wstring& caption) = 0;
    virtual void CloseOrInterrupt() = 0;
};

struct WorkErrorDescription {
    bool userCancelled = false;  // Cancel in the download's retry prompt: no error at all
    std::wstring details;
    // Set for a Windows Installer failure: the exit link's place ("error_1603") and reason.
    std::optional<std::wstring> exitLinkPlace;
};

// Classifies `failure` (not null) by its type, most specific first.
WorkErrorDescription DescribeWorkError(std::exception_ptr failure);

// The report itself. Call it from inside the handler that caught the failure, on the
// user-interface thread, after stopping the page's timer.
void ReportWorkError(IWorkErrorTarget& target);

// The page's ending: when the sheet is still visible the interrupt page follows; when the
// package's user interface hid it, the sheet is destroyed, which ends the modal run.
void CloseOrInterrupt(HWND sheet, const std::function<void()>& showInterruptPage);

}  // namespace libminiinstaller
