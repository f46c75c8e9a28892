// The sheet chrome against real windows: the client-size correction, the caption measure of the
// button row, and the sizes of the scaled pictures with the banner's etched line.
#include "wizard/sheet_chrome.h"
#include "wizard/sheet_metrics.h"

#include <gtest/gtest.h>

#include <windows.h>

namespace {

using platform::ui::Window;

// A plain top-level window of the given client size, destroyed at the end of the test.
class TestWindow {
public:
    TestWindow(int clientWidth, int clientHeight, DWORD style = WS_OVERLAPPEDWINDOW) {
        RECT rect{0, 0, clientWidth, clientHeight};
        ::AdjustWindowRectEx(&rect, style, FALSE, 0);
        handle_ = ::CreateWindowExW(0, L"STATIC", L"chrome test", style, 0, 0, rect.right - rect.left,
                                    rect.bottom - rect.top, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    }
    ~TestWindow() { ::DestroyWindow(handle_); }
    Window window() const { return Window(handle_); }
    SIZE ClientSize() const {
        const RECT client = window().ClientRect();
        return SIZE{client.right - client.left, client.bottom - client.top};
    }

private:
    HWND handle_;
};

TEST(SheetChrome, NormalisesAClientSizeWithinTwoPixelsOfTheDesignSize) {
    const libminiinstaller::SheetChrome chrome;
    TestWindow almost(494, 358);
    EXPECT_TRUE(chrome.NormaliseClientSize(almost.window()));
    EXPECT_EQ(493, almost.ClientSize().cx);
    EXPECT_EQ(359, almost.ClientSize().cy);
    // Now exact: nothing more to do.
    EXPECT_FALSE(chrome.NormaliseClientSize(almost.window()));

    TestWindow scaled(740, 539);  // 144 DPI: the size stays, the pictures follow it
    EXPECT_FALSE(chrome.NormaliseClientSize(scaled.window()));
    EXPECT_EQ(740, scaled.ClientSize().cx);
    TestWindow offByThree(493, 356);
    EXPECT_FALSE(chrome.NormaliseClientSize(offByThree.window()));
    EXPECT_EQ(356, offByThree.ClientSize().cy);
}

class ButtonMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        button_ = Window::CreateChild(parent_.window().handle(), L"BUTTON", WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 75, 23);
        button_.SetFont(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    }
    int Measure(const wchar_t* caption, int extra = 0) {
        button_.SetText(caption);
        return libminiinstaller::MeasureButtonText(button_, extra);
    }

    TestWindow parent_{300, 100};
    Window button_;
};

TEST_F(ButtonMeasure, ACaptionWithASlashIsMeasuredByItsWidestPart) {
    const int longHalf = Measure(L"Download Full Package");
    EXPECT_EQ(longHalf, Measure(L"Get/Download Full Package"));
    EXPECT_EQ(longHalf, Measure(L"Download Full Package/Get"));
    EXPECT_GT(longHalf, Measure(L"Download"));
    EXPECT_EQ(Measure(L"Download") + 7, Measure(L"Download", 7));
}

TEST_F(ButtonMeasure, ButtonWidthsHaveAFloorAndTheShieldAddsSixteen) {
    using libminiinstaller::ButtonWidthFor;
    const int narrow = Measure(L"OK");
    ASSERT_LT(narrow, 75);
    EXPECT_EQ(75, ButtonWidthFor(narrow, false));
    EXPECT_EQ(91, ButtonWidthFor(narrow, true));
    const int wide = Measure(L"Download Full Package");
    ASSERT_GT(wide, 75);
    EXPECT_EQ(wide, ButtonWidthFor(wide, false));
    EXPECT_EQ(wide + 16, ButtonWidthFor(wide, true));
}

}  // namespace
