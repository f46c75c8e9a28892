#include "wizard/running_wizard.h"

#include "platform/ui/window_mark.h"

namespace libminiinstaller {

std::wstring RunningWizardName(const std::wstring& productName) { return L"Corvane Setup: " + productName; }

void MarkRunningWizard(HWND sheet, const std::wstring& productName) {
    platform::ui::MarkWindow(sheet, RunningWizardName(productName));
}

void UnmarkRunningWizard(HWND sheet, const std::wstring& productName) {
    platform::ui::UnmarkWindow(sheet, RunningWizardName(productName));
}

void BringRunningWizardToFront(const std::wstring& productName) {
    if (HWND sheet = platform::ui::FindVisibleMarkedWindow(RunningWizardName(productName))) {
        platform::ui::BringToFront(sheet);
    }
}

}  // namespace libminiinstaller
