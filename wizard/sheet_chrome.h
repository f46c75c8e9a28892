#pragma once
// The wizard sheet's own look: its icons, title and title fonts, the fixed design size of its
// client area, and the banner and watermark pictures scaled to the real size. The sheet's owner
// (the wizard) calls it from the sheet's messages; the pages draw the pictures it holds.
// User-interface thread.

#include "platform/gdiplus.h"
#include "platform/ui/window.h"
#include "platform/unique_handle.h"
#include "resources/resource_ids.h"

#include <windows.h>

#include <optional>
#include <string>

namespace libminiinstaller {

// Resources of the pictures and the icon.
constexpr int kWatermarkResourceId = IDR_WATERMARK_PICTURE;
constexpr int kBannerResourceId = IDR_BANNER_PICTURE;
constexpr int kSheetIconResourceId = IDI_SETUP_ICON;

// The system's colours that the pictures follow (COLOR_WINDOW, COLOR_3DSHADOW, COLOR_3DHILIGHT).
struct PictureColours {
    COLORREF window;
    COLORREF shadow;
    COLORREF highlight;
};
PictureColours SystemPictureColours();

class SheetChrome {
public:
    // The icon and the pictures come from `module`'s resources.
    explicit SheetChrome(HINSTANCE module) : module_(module) {}

    // The program's icon (large and small) on the sheet, the title, and the two title fonts made from the
    // sheet's font. Called once, when the sheet window exists.
    void InitializeSheet(const platform::ui::Window& sheet, const std::wstring& title);

    // Brings a client area that is within 2 pixels of 493 x 359 to exactly that size. True when the
    // sheet was resized (a new WM_SIZE follows); false when the size stays as it is.
    bool NormaliseClientSize(const platform::ui::Window& sheet) const;

    // Rebuilds both pictures for the scale of the sheet's client height and the system's colours:
    // the banner at once, the watermark when it is next asked for.
    void RebuildPictures(const platform::ui::Window& sheet, const PictureColours& colours = SystemPictureColours());

    HFONT InteriorTitleFont() const { return interiorTitleFont_.get(); }
    HFONT ExteriorTitleFont() const { return exteriorTitleFont_.get(); }
    // Null before RebuildPictures and when the picture is missing or does not decode. Only the last
    // pages show the watermark: it is made on its first call after RebuildPictures.
    HBITMAP Watermark();
    HBITMAP Banner() const { return banner_.get(); }

private:
    void RebuildWatermark();
    void RebuildBanner();

    HINSTANCE module_;
    // What RebuildPictures was last given; `watermarkDue_` until the watermark is made for them.
    std::optional<RECT> client_;
    PictureColours colours_{};
    bool watermarkDue_ = false;
    platform::UniqueIcon bigIcon_;
    platform::UniqueIcon smallIcon_;
    platform::UniqueFont interiorTitleFont_;
    platform::UniqueFont exteriorTitleFont_;
    platform::UniqueBitmap watermark_;
    platform::UniqueBitmap banner_;
};

// A raw-data picture of the module decoded by GDI+; empty when it is missing or does not decode.
platform::UniqueGdiplusBitmap LoadImageResource(HINSTANCE module, int id);

// The width a button needs for its caption: the widest part of the caption (split at every slash)
// in the button's font, plus twice the button's client height, minus twice the font's height, plus
// `extra`.
int MeasureButtonText(const platform::ui::Window& button, int extra);

}  // namespace libminiinstaller
