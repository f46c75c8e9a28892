#include "wizard/sheet_chrome.h"

#include "platform/ui/gdi.h"
#include "wizard/sheet_metrics.h"

#include <commctrl.h>
#include <prsht.h>

#include <algorithm>

namespace libminiinstaller {

namespace {

// The pictures' background, behind the pages' texts, and the banner's etched line as drawn on it.
constexpr COLORREF kPictureBackground = RGB(255, 255, 255);
constexpr platform::Argb kEtchedShadow = 0xFFA0A0A0;
constexpr platform::Argb kEtchedHighlight = 0xFFFFFFFF;

// A colour as GDI+ writes it.
platform::Argb ArgbOf(COLORREF colour) {
    return 0xFF000000u | (static_cast<platform::Argb>(GetRValue(colour)) << 16) |
           (static_cast<platform::Argb>(GetGValue(colour)) << 8) | GetBValue(colour);
}

// The font's height grown by `amount` pixels in magnitude (negative heights are character heights).
LONG GrowHeight(LONG height, LONG amount) { return height < 0 ? height - amount : height + amount; }

// `image` scaled to `width` x `height` and drawn into a new bitmap of `keptWidth` x `height` (its
// left part), plus `extraRows` empty rows below it.
platform::UniqueGdiplusBitmap ScaledCopy(void* image, int width, int height, int keptWidth, int extraRows) {
    if (width <= 0 || height <= 0 || keptWidth <= 0) return platform::UniqueGdiplusBitmap();
    platform::UniqueGdiplusBitmap scaled = platform::CreateRgbBitmap(keptWidth, height + extraRows);
    if (!scaled || !platform::DrawImageScaled(scaled.get(), image, width, height)) {
        return platform::UniqueGdiplusBitmap();
    }
    return scaled;
}

// The new GDI bitmap, or, when scaling failed and there is no bitmap yet, the picture unscaled.
void Replace(platform::UniqueBitmap& current, const platform::UniqueGdiplusBitmap& scaled, void* image) {
    platform::UniqueBitmap made = scaled ? platform::CreateGdiBitmap(scaled.get()) : platform::UniqueBitmap();
    if (!made && !current) made = platform::CreateGdiBitmap(image);
    if (made) current = std::move(made);
}

}  // namespace

void SheetChrome::InitializeSheet(const platform::ui::Window& sheet, const std::wstring& title) {
    using platform::ui::SystemMetric;
    bigIcon_ = platform::ui::LoadIconResource(module_, kSheetIconResourceId, SystemMetric(SM_CXICON),
                                              SystemMetric(SM_CYICON));
    sheet.Send(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(bigIcon_.get()));
    smallIcon_ = platform::ui::LoadIconResource(module_, kSheetIconResourceId, SystemMetric(SM_CXSMICON),
                                                SystemMetric(SM_CYSMICON));
    sheet.Send(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(smallIcon_.get()));

    sheet.Send(PSM_SETTITLEW, 0, reinterpret_cast<LPARAM>(title.c_str()));

    const LOGFONTW sheetFont = platform::ui::DescribeFont(sheet.Font());
    LOGFONTW interior = sheetFont;
    interior.lfWeight = FW_BOLD;
    interior.lfHeight = GrowHeight(sheetFont.lfHeight, 1);
    interiorTitleFont_ = platform::ui::CreateFontFrom(interior);
    LOGFONTW exterior = sheetFont;
    exterior.lfHeight = GrowHeight(sheetFont.lfHeight, 5);
    exteriorTitleFont_ = platform::ui::CreateFontFrom(exterior);
}

bool SheetChrome::NormaliseClientSize(const platform::ui::Window& sheet) const {
    const RECT client = sheet.ClientRect();
    if (!IsNearDesignClientSize(client.right - client.left, client.bottom - client.top)) return false;
    const LONG_PTR style = sheet.Style();
    const bool menu = !(style & WS_CHILD) && sheet.HasMenu();
    const RECT wanted = platform::ui::WindowRectForClient(RECT{0, 0, kDesignClientWidth, kDesignClientHeight}, style,
                                                          menu, sheet.ExtendedStyle());
    sheet.Resize(wanted.right - wanted.left, wanted.bottom - wanted.top);
    return true;
}

PictureColours SystemPictureColours() {
    using platform::ui::SystemColour;
    return PictureColours{SystemColour(COLOR_WINDOW), SystemColour(COLOR_3DSHADOW), SystemColour(COLOR_3DHILIGHT)};
}

void SheetChrome::RebuildPictures(const platform::ui::Window& sheet, const PictureColours& colours) {
    client_ = sheet.ClientRect();
    // The pictures' white is the background of the pages' texts, which draw on the window colour.
    // Under another window colour (a high-contrast scheme, say) the pages keep of the pictures only
    // what is not that background: the watermark's brand panel, which no text of the pages lies
    // on; the banner's mark, whose rounded tile and soft shadow only look right on white, gives
    // way to the window colour.
    colours_ = colours;
    RebuildBanner();
    watermarkDue_ = true;
}

HBITMAP SheetChrome::Watermark() {
    if (watermarkDue_) {
        watermarkDue_ = false;
        RebuildWatermark();
    }
    return watermark_.get();
}

void SheetChrome::RebuildWatermark() {
    const platform::UniqueGdiplusBitmap image = LoadImageResource(module_, kWatermarkResourceId);
    UINT imageWidth = 0;
    UINT imageHeight = 0;
    if (!client_ || !image || !platform::GetImageSize(image.get(), imageWidth, imageHeight)) return;
    const RECT& client = *client_;
    const SIZE size = WatermarkSize(client.right - client.left, client.bottom - client.top,
                                    static_cast<int>(imageHeight));
    const bool whole = colours_.window == kPictureBackground;
    const int kept = whole ? size.cx : WatermarkPanelWidth(size.cx, static_cast<int>(imageWidth));
    Replace(watermark_, ScaledCopy(image.get(), size.cx, size.cy, kept, 0), image.get());
}

void SheetChrome::RebuildBanner() {
    const platform::UniqueGdiplusBitmap image = LoadImageResource(module_, kBannerResourceId);
    UINT imageWidth = 0;
    UINT imageHeight = 0;
    if (!client_ || !image || !platform::GetImageSize(image.get(), imageWidth, imageHeight)) return;
    const RECT& client = *client_;
    const int width = client.right - client.left;
    const int height = BannerPictureHeight(client.bottom - client.top, static_cast<int>(imageHeight));
    platform::UniqueGdiplusBitmap scaled = ScaledCopy(image.get(), width, height, width, 2);
    // The banner ends in an etched line: a shadow row, then a highlight row.
    const bool whole = colours_.window == kPictureBackground;
    const bool drawn =
        scaled && (whole || platform::FillRows(scaled.get(), 0, height, width, ArgbOf(colours_.window))) &&
        platform::FillRows(scaled.get(), height, 1, width, whole ? kEtchedShadow : ArgbOf(colours_.shadow)) &&
        platform::FillRows(scaled.get(), height + 1, 1, width, whole ? kEtchedHighlight : ArgbOf(colours_.highlight));
    if (!drawn) scaled.reset();
    Replace(banner_, scaled, image.get());
}

platform::UniqueGdiplusBitmap LoadImageResource(HINSTANCE module, int id) {
    return platform::DecodeImage(platform::ui::LoadRawDataResource(module, id));
}

int MeasureButtonText(const platform::ui::Window& button, int extra) {
    const platform::ui::TextMeasurer measurer(button.handle(), button.Font());
    const std::wstring text = button.Text();
    int widest = 0;
    size_t start = 0;
    for (;;) {
        const size_t slash = text.find(L'/', start);
        widest = std::max(widest, measurer.TextWidth(text.substr(start, slash - start)));
        if (slash == std::wstring::npos) break;
        start = slash + 1;
    }
    const RECT client = button.ClientRect();
    return ButtonCaptionWidth(widest, client.bottom - client.top, measurer.FontHeight(), extra);
}

}  // namespace libminiinstaller
