// The sheet chrome against real windows and the program's pictures (this test program carries
// copies of them): the client-size correction, the caption measure of the button row, and the
// scaled pictures with the banner's etched line, what is left of them under another window colour,
// and which bytes decode to a picture.
#include "wizard/sheet_chrome.h"
#include "wizard/sheet_metrics.h"
#include "wizard/bitmap_rows.h"

#include <gtest/gtest.h>

#include "platform/gdiplus.h"
#include "platform/ui/gdi.h"

#include <windows.h>

#include <string>
#include <vector>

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
    const libminiinstaller::SheetChrome chrome(::GetModuleHandleW(nullptr));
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

// The colour (0xRRGGBB) of every pixel of row `y` of a bitmap.
struct PictureCase {
    int clientWidth;
    int clientHeight;
    SIZE watermark;
    SIZE banner;
};

// Makes the chrome's pictures for a window of the case's client size in the given colours; they must
// have the case's sizes.
void MakePictures(libminiinstaller::SheetChrome& chrome, const PictureCase& c,
                  const libminiinstaller::PictureColours& colours = libminiinstaller::SystemPictureColours()) {
    TestWindow sheet(c.clientWidth, c.clientHeight);
    chrome.RebuildPictures(sheet.window(), colours);
    const SIZE watermark = platform::ui::BitmapSize(chrome.Watermark());
    ASSERT_EQ(c.watermark.cx, watermark.cx);
    ASSERT_EQ(c.watermark.cy, watermark.cy);
    const SIZE banner = platform::ui::BitmapSize(chrome.Banner());
    ASSERT_EQ(c.banner.cx, banner.cx);
    ASSERT_EQ(c.banner.cy, banner.cy);
}

TEST(SheetChrome, PicturesFollowTheClientHeightAndTheBannerEndsInAnEtchedLine) {
    const PictureCase cases[] = {
        {493, 359, {493, 312}, {493, 60}},  // 96 DPI: the design size
        {740, 539, {740, 469}, {740, 89}},  // 144 DPI: 312 * 539 / 359 = 468.4, plus one; 58 * 1.501 = 87.1
        {493, 400, {493, 349}, {493, 67}},  // a client area too far off to be corrected
    };
    // One chrome for all: the pictures are made again for each new size.
    libminiinstaller::SheetChrome chrome(::GetModuleHandleW(nullptr));
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.clientHeight);
        ASSERT_NO_FATAL_FAILURE(MakePictures(chrome, c));
        const SIZE banner = c.banner;
        EXPECT_EQ(std::vector<COLORREF>(banner.cx, 0xA0A0A0), BitmapRow(chrome.Banner(), banner.cy - 2));
        EXPECT_EQ(std::vector<COLORREF>(banner.cx, 0xFFFFFF), BitmapRow(chrome.Banner(), banner.cy - 1));
    }
}

TEST(SheetChrome, UnderAnotherWindowColourThePicturesKeepOnlyTheBrandPanelAndTheRestTakesThatColour) {
    // A dark scheme's window, shadow and highlight.
    const libminiinstaller::PictureColours dark{RGB(0, 0, 0), RGB(0x80, 0x40, 0x20), RGB(0x10, 0x20, 0xF0)};
    const PictureCase cases[] = {
        {493, 359, {162, 312}, {493, 60}},  // 96 DPI: the panel's 164 pixels less two
        {740, 539, {243, 469}, {740, 89}},  // 144 DPI: 740 * 162 / 493 = 243.2
    };
    for (const PictureCase& c : cases) {
        SCOPED_TRACE(c.clientHeight);
        libminiinstaller::SheetChrome chrome(::GetModuleHandleW(nullptr));
        ASSERT_NO_FATAL_FAILURE(MakePictures(chrome, c, dark));
        // Only the panel's own dark colours: a column mixed with the picture's white would be lighter.
        for (int y = 0; y < c.watermark.cy; ++y) {
            ASSERT_LT(BitmapRow(chrome.Watermark(), y).back() >> 16, 0x80u) << "row " << y;
        }
        const SIZE banner = c.banner;
        for (int y = 0; y < banner.cy - 2; ++y) {
            ASSERT_EQ(std::vector<COLORREF>(banner.cx, 0x000000), BitmapRow(chrome.Banner(), y)) << "row " << y;
        }
        EXPECT_EQ(std::vector<COLORREF>(banner.cx, 0x804020), BitmapRow(chrome.Banner(), banner.cy - 2));
        EXPECT_EQ(std::vector<COLORREF>(banner.cx, 0x1020F0), BitmapRow(chrome.Banner(), banner.cy - 1));
    }
}

TEST(SheetChrome, WithoutPicturesThePagesHaveNone) {
    // A module without the picture resources (the system's user32) gives no pictures and no failure.
    libminiinstaller::SheetChrome chrome(::GetModuleHandleW(L"user32.dll"));
    TestWindow sheet(493, 359);
    chrome.RebuildPictures(sheet.window());
    EXPECT_EQ(nullptr, chrome.Watermark());
    EXPECT_EQ(nullptr, chrome.Banner());
}

// What GDI+ makes of `bytes`: the decoded picture's size, or {0, 0} when they do not decode.
SIZE DecodedSize(const std::string& bytes) {
    const platform::UniqueGdiplusBitmap image = platform::DecodeImage(bytes);
    UINT width = 0;
    UINT height = 0;
    if (!image || !platform::GetImageSize(image.get(), width, height)) return SIZE{0, 0};
    return SIZE{static_cast<LONG>(width), static_cast<LONG>(height)};
}

// A complete 2 x 1 24-bit BMP file: file header, info header, one row padded to 8 bytes.
std::string TwoPixelBitmap() {
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    const unsigned char row[8] = {0, 0, 255, 255, 255, 255, 0, 0};  // red, white, padding
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + sizeof(row);
    info.biSize = sizeof(info);
    info.biWidth = 2;
    info.biHeight = 1;
    info.biPlanes = 1;
    info.biBitCount = 24;
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    bytes.append(reinterpret_cast<const char*>(row), sizeof(row));
    return bytes;
}

TEST(SheetChrome, PicturesDecodeFromPngOrBmpAndAnythingElseGivesNone) {
    const std::string watermark =
        platform::ui::LoadRawDataResource(::GetModuleHandleW(nullptr), libminiinstaller::kWatermarkResourceId);
    ASSERT_EQ(0, watermark.compare(0, 4, "\x89PNG"));
    const struct {
        const char* what;
        std::string bytes;
        SIZE size;
    } cases[] = {
        {"the program's watermark", watermark, {493, 312}},
        {"a bitmap", TwoPixelBitmap(), {2, 1}},
        {"a PNG cut after its header", watermark.substr(0, 33), {0, 0}},
        {"text", "not a picture", {0, 0}},
        {"nothing", "", {0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SIZE size = DecodedSize(c.bytes);
        EXPECT_EQ(c.size.cx, size.cx);
        EXPECT_EQ(c.size.cy, size.cy);
    }
}

class ButtonMeasure : public ::testing::Test {
protected:
    void SetUp() override {
        button_ = Window(::CreateWindowExW(0, L"BUTTON", L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, 75, 23,
                                           parent_.window().handle(), nullptr, ::GetModuleHandleW(nullptr), nullptr));
        ASSERT_TRUE(button_.IsWindow());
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
