#pragma once
// The wizard's design size and how its pictures and buttons follow the real size of the sheet.
// Pure arithmetic; the drawing itself is in wizard_chrome.

#include <windows.h>

namespace libminiinstaller {

// The sheet's client area at 96 DPI: the 312-pixel page area and 47 pixels of button row.
constexpr int kDesignClientWidth = 493;
constexpr int kDesignClientHeight = 359;
// The narrowest button of the button row, and what the elevation shield adds to a button.
constexpr int kMinimumButtonWidth = 75;
constexpr int kShieldWidth = 16;

// True when the client size is off the design size by at most 2 pixels in each direction (but not
// exact): such a size is a rounding of the design size, and the sheet is resized to it.
bool IsNearDesignClientSize(int width, int height);

// The factor by which the pictures are scaled: client height / 359.
double ScaleForClientHeight(int clientHeight);

// The watermark's size for a client area: the full client width, and the picture's height scaled
// and rounded, one pixel taller when the client height is not the design height.
SIZE WatermarkSize(int clientWidth, int clientHeight, int imageHeight);

// The width of the watermark's brand panel at its left edge, in the picture's own pixels (as
// resources/art/make_art.py draws it); white lies right of it.
constexpr int kWatermarkPanelWidth = 164;

// The brand panel's width in a watermark scaled to `watermarkWidth` from `imageWidth` pixels, ending
// two picture pixels inside the panel's edge: beyond the reach of the scaling filter, so that no
// column mixed with the white is part of it.
int WatermarkPanelWidth(int watermarkWidth, int imageWidth);

// The banner picture's scaled height (rounded); the banner bitmap is two rows taller, for its
// etched separator line.
int BannerPictureHeight(int clientHeight, int imageHeight);

// A button's width for a measured caption: at least 75 pixels, plus 16 when it carries the shield.
int ButtonWidthFor(int captionWidth, bool shield);

// MeasureButtonText's result from its measurements: the widest part of the caption, plus twice the
// button's client height, minus twice the font's height, plus `extra`.
int ButtonCaptionWidth(int widestPartWidth, int buttonClientHeight, int fontHeight, int extra);

}  // namespace libminiinstaller
