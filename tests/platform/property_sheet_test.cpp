// The window classes of the wizard against Wine's real comctl32: a modal Wizard97 sheet runs until
// its window is destroyed, pages receive their notifications, a page can be appended while the
// sheet runs, the sheet window's own messages reach the sheet object first, a sheet ended by a press
// that another thread sent ends RunModal, and a failure inside a handler comes out of RunModal with
// its type.
#include "platform/ui/property_sheet.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <future>
#include <stdexcept>
#include <string>
#include <thread>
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

namespace {

// A message the tests post to the sheet after another one, to see whether the sheet still runs.
constexpr UINT kStillRunning = WM_APP + 1;

// Sees Cancel's command and, when told to, consumes it; ends the sheet itself on kStillRunning.
class HookedSheet : public platform::ui::PropertySheet {
public:
    explicit HookedSheet(bool consumeCancel)
        : PropertySheet(PSH_WIZARD97 | PSH_WIZARD_LITE), consumeCancel_(consumeCancel) {}
    int cancelCommands = 0;
    bool ranOn = false;
    bool throwWhenStillRunning = false;

protected:
    LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            ++cancelCommands;
            handled = consumeCancel_;
        } else if (message == kStillRunning) {
            if (throwWhenStillRunning) throw std::logic_error("from the sheet");
            ranOn = true;
            Destroy();
            handled = true;
        }
        return 0;
    }

private:
    bool consumeCancel_;
};

// Once the page is active: Cancel is pressed, then the sheet is asked whether it still runs.
void PressCancelThenAsk(RecordingPage& page) {
    const platform::ui::Window sheet = *page.sheet();
    sheet.Post(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(sheet.Item(IDCANCEL).handle()));
    sheet.Post(kStillRunning);
}

}  // namespace

TEST(PropertySheet, SheetMessagesReachTheSheetFirstAndAConsumedCancelKeepsItOpen) {
    for (bool consume : {true, false}) {
        SCOPED_TRACE(consume ? "Cancel consumed" : "Cancel passed on");
        std::vector<std::wstring> log;
        HookedSheet sheet(consume);
        RecordingPage page(100, log, PressCancelThenAsk);
        sheet.AddPage(page);

        sheet.RunModal(ThisModule(), nullptr);

        EXPECT_EQ(1, sheet.cancelCommands);
        EXPECT_EQ(consume, sheet.ranOn) << "a Cancel passed on ends the sheet";
        EXPECT_FALSE(sheet.IsWindow());
    }
}

namespace {

// Asks the sheet to have Cancel pressed from outside once its modal loop runs.
constexpr UINT kPressFromOutside = WM_APP + 2;

// A sheet whose Cancel ends it at once, as the wizard's last buttons end the run, pressed the way an
// automation client presses a button: BM_CLICK sent from another thread, which the sheet's thread
// handles inside the GetMessageW of the common controls' modal loop, as it does a press sent from
// another process. The sending thread then watches RunModal: if it has not returned after a
// generous wait, the thread wakes the loop itself (and closes a sheet the press never ended), so
// that the test fails instead of hanging.
class PressedFromOutsideSheet : public platform::ui::PropertySheet {
public:
    PressedFromOutsideSheet() : PropertySheet(PSH_WIZARD97 | PSH_WIZARD_LITE) {}
    ~PressedFromOutsideSheet() override { EndedRunModal(); }

    // RunModal has returned; waits for the pressing thread.
    void EndedRunModal() {
        if (!presser_.joinable()) return;
        returned_.set_value();
        presser_.join();
    }

    int cancelCommands = 0;
    bool pressAnswered = false;
    bool watchdogWoke = false;

protected:
    LRESULT OnSheetMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_COMMAND && LOWORD(wParam) == IDCANCEL) {
            ++cancelCommands;
            Destroy();
            handled = true;
        } else if (message == kPressFromOutside) {
            presser_ = std::thread(&PressedFromOutsideSheet::Press, this, handle(), Item(IDCANCEL).handle(),
                                   ::GetCurrentThreadId(), returned_.get_future());
            handled = true;
        }
        return 0;
    }

private:
    void Press(HWND sheet, HWND button, DWORD sheetThread, std::future<void> returned) {
        DWORD_PTR result = 0;
        pressAnswered = ::SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, 60000, &result) != 0;
        if (returned.wait_for(std::chrono::seconds(20)) == std::future_status::ready) return;
        watchdogWoke = true;
        ::PostMessageW(sheet, WM_CLOSE, 0, 0);  // fails once the sheet window is gone
        ::PostThreadMessageW(sheetThread, WM_NULL, 0, 0);
    }

    std::promise<void> returned_;
    std::thread presser_;
};

}  // namespace

// A last button pressed by an accessibility or automation tool (BM_CLICK sent from its process)
// destroys the sheet while the modal loop waits in GetMessageW; with nothing posted afterwards, a
// loop that looks for its window only before it waits would wait for ever, the window gone.
TEST(PropertySheet, SheetEndedByAPressSentFromAnotherThreadEndsRunModal) {
    std::vector<std::wstring> log;
    PressedFromOutsideSheet sheet;
    RecordingPage page(100, log, [](RecordingPage& active) { active.sheet()->Post(kPressFromOutside); });
    sheet.AddPage(page);

    sheet.RunModal(ThisModule(), nullptr);
    sheet.EndedRunModal();

    EXPECT_TRUE(sheet.pressAnswered) << "the sent press was never handled";
    EXPECT_EQ(1, sheet.cancelCommands);
    EXPECT_FALSE(sheet.watchdogWoke) << "RunModal returned only when the test posted a message after 20 s: "
                                        "the destroyed sheet's modal loop went on waiting in GetMessageW";
    EXPECT_FALSE(sheet.IsWindow());
}

TEST(PropertySheet, FailureInsideTheSheetHookLeavesRunModalWithItsType) {
    std::vector<std::wstring> log;
    HookedSheet sheet(true);
    sheet.throwWhenStillRunning = true;
    RecordingPage page(100, log, PressCancelThenAsk);
    sheet.AddPage(page);
    try {
        sheet.RunModal(ThisModule(), nullptr);
        FAIL() << "no failure came out";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ("from the sheet", e.what());
    }
    EXPECT_FALSE(sheet.IsWindow());
    EXPECT_FALSE(page.IsWindow());
}

namespace {

// Subclasses the sheet window once more, on top of the sheet object's own subclass, and undoes that
// at WM_NCDESTROY as a well-behaved subclass does: its predecessor back first, then the message to
// it. What the window's procedure is after that shows whether the sheet object put back its own.
class OuterSubclass {
public:
    static WNDPROC inner;
    static LONG_PTR procedureAfterInner;

    static void Install(HWND window) {
        inner = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&OuterSubclass::Proc)));
    }

private:
    static LRESULT CALLBACK Proc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        if (message != WM_NCDESTROY) return ::CallWindowProcW(inner, window, message, wParam, lParam);
        ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(inner));
        const LRESULT result = ::CallWindowProcW(inner, window, message, wParam, lParam);
        procedureAfterInner = ::GetWindowLongPtrW(window, GWLP_WNDPROC);
        return result;
    }
};
WNDPROC OuterSubclass::inner = nullptr;
LONG_PTR OuterSubclass::procedureAfterInner = 0;

class SubclassedAgainSheet : public platform::ui::PropertySheet {
public:
    SubclassedAgainSheet() : PropertySheet(PSH_WIZARD97 | PSH_WIZARD_LITE) {}

protected:
    void OnInitialized() override { OuterSubclass::Install(handle()); }
};

}  // namespace

TEST(PropertySheet, SubclassIsRemovedWhenTheSheetWindowIsDestroyed) {
    std::vector<std::wstring> log;
    SubclassedAgainSheet sheet;
    RecordingPage page(100, log, [](RecordingPage& active) { active.sheet()->Destroy(); });
    sheet.AddPage(page);

    sheet.RunModal(ThisModule(), nullptr);

    ASSERT_NE(nullptr, OuterSubclass::inner);
    ASSERT_NE(0, OuterSubclass::procedureAfterInner) << "the window was gone before WM_NCDESTROY returned";
    EXPECT_NE(reinterpret_cast<LONG_PTR>(OuterSubclass::inner), OuterSubclass::procedureAfterInner)
        << "the sheet object's window procedure is still in place";
    EXPECT_FALSE(sheet.IsWindow());
}
