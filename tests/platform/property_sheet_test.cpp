// The window classes of the wizard against Wine's real comctl32: a modal Wizard97 sheet runs until
// its window is destroyed, pages receive their notifications, a page can be appended while the
// sheet runs, and a failure inside a handler comes out of RunModal with its type.
#include "platform/ui/property_sheet.h"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

class RecordingPage : public platform::ui::PropertyPage {
public:
    RecordingPage(int templateId, std::vector<std::wstring>& log, std::function<void(RecordingPage&)> onActive)
        : PropertyPage(templateId), log_(log), onActive_(std::move(onActive)) {}

protected:
    INT_PTR OnMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) override {
        if (message == WM_INITDIALOG) {
            log_.push_back(L"init " + std::to_wstring(templateId()));
            return TRUE;
        }
        if (message == WM_NOTIFY && reinterpret_cast<NMHDR*>(lParam)->code == PSN_SETACTIVE) {
            log_.push_back(L"active " + std::to_wstring(templateId()) + L" " + Item(1001).Text());
            if (onActive_) onActive_(*this);
            SetNotifyResult(0);
            return TRUE;
        }
        handled = false;
        return FALSE;
    }

private:
    std::vector<std::wstring>& log_;
    std::function<void(RecordingPage&)> onActive_;
};

class TitledSheet : public platform::ui::PropertySheet {
public:
    TitledSheet() : PropertySheet(PSH_WIZARD97 | PSH_WIZARD_LITE) {}
    std::wstring titleSeen;

protected:
    void OnInitialized() override {
        Send(PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(L"Sheet under test"));
        titleSeen = Text();
    }
};

HINSTANCE ThisModule() { return ::GetModuleHandleW(nullptr); }

}  // namespace

TEST(PropertySheet, RunsUntilTheSheetWindowIsDestroyedAndAppendsPages) {
    std::vector<std::wstring> log;
    TitledSheet sheet;
    RecordingPage appended(101, log, [](RecordingPage& page) { page.sheet()->Destroy(); });
    RecordingPage first(100, log, [&](RecordingPage& page) {
        ASSERT_TRUE(page.sheet()->AppendPage(appended));
        // Activates the appended page (index 1) as the wizard does for its exterior pages.
        page.sheet()->Post(PSM_SETCURSEL, 1, 0);
    });
    sheet.AddPage(first);

    sheet.RunModal(ThisModule(), nullptr);

    EXPECT_EQ(L"Sheet under test", sheet.titleSeen);
    const std::vector<std::wstring> expected = {L"init 100", L"active 100 first page", L"init 101",
                                                L"active 101 appended page"};
    EXPECT_EQ(expected, log);
    EXPECT_FALSE(sheet.IsWindow());
}

TEST(PropertySheet, FailureInsideAHandlerLeavesRunModalWithItsType) {
    std::vector<std::wstring> log;
    platform::ui::PropertySheet sheet(PSH_WIZARD97 | PSH_WIZARD_LITE);
    RecordingPage page(100, log, [](RecordingPage&) { throw std::out_of_range("from the page"); });
    sheet.AddPage(page);
    try {
        sheet.RunModal(ThisModule(), nullptr);
        FAIL() << "no failure came out";
    } catch (const std::out_of_range& e) {
        EXPECT_STREQ("from the page", e.what());
    }
    EXPECT_FALSE(page.IsWindow());
}
