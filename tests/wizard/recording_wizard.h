#pragma once
// The wizard as a part of it sees it in a test: looks with a fixed caption and product name, and a
// navigation that writes down where it was sent. What the part must not touch fails the test.

#include "wizard/wizard_looks.h"
#include "wizard/wizard_navigation.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <string>
#include <vector>

namespace wizard_test {

using Events = std::vector<std::wstring>;

template <typename Result>
Result Unexpected(const char* operation) {
    ADD_FAILURE() << "unexpected call of " << operation;
    return Result();
}

class FixedLooks : public libminiinstaller::IWizardLooks {
public:
    HFONT GetInteriorTitleFont() const override { return Unexpected<HFONT>("GetInteriorTitleFont"); }
    HFONT GetExteriorTitleFont() const override { return Unexpected<HFONT>("GetExteriorTitleFont"); }
    HBITMAP GetBanner() override { return Unexpected<HBITMAP>("GetBanner"); }
    HBITMAP GetWatermark() override { return Unexpected<HBITMAP>("GetWatermark"); }
    void TranslateWindowText(HWND) const override { Unexpected<int>("TranslateWindowText"); }
    std::wstring GetCaption() const override { return L"Corvane Motion Studio 9 Setup"; }
    std::wstring GetProductName() const override { return L"Corvane Motion Studio 9"; }
};

// Pages and the end of the wizard as events: "interrupt page", "error page <kind>", "close sheet",
// "exit link <place> | <reason>".
class RecordingNavigation : public libminiinstaller::IWizardNavigation {
public:
    // A handle that names no window: nothing may use it as one.
    static inline const HWND kSheet = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x5eed));

    explicit RecordingNavigation(Events& events) : events_(events) {}

    // Whether the sheet still shows (false: the package's dialogs hid it).
    bool sheetVisible = true;

    HWND GetSheetWindow() const override { return kSheet; }
    bool IsSheetVisible() const override { return sheetVisible; }
    void SetButtonState(libminiinstaller::ButtonState) override { Unexpected<int>("SetButtonState"); }
    void ShowInterruptPage() override { events_.push_back(L"interrupt page"); }
    void ShowErrorPage(libminiinstaller::ErrorKind kind) override {
        events_.push_back(L"error page " + std::to_wstring(static_cast<int>(kind)));
    }
    void CloseSheet() override { events_.push_back(L"close sheet"); }
    void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) override {
        events_.push_back(L"exit link " + place + L" | " + reason);
    }

private:
    Events& events_;
};

}  // namespace wizard_test
