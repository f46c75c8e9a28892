#pragma once
// The GDI and resource calls of the wizard's chrome: fonts derived from a window's font, icons and
// raw data from the module, text measuring, and the colours of static controls.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform::ui {

// GetObjectW of a font: its description. Zeroed when `font` is null or not a font.
LOGFONTW DescribeFont(HFONT font);
// CreateFontIndirectW; empty when the system refuses.
UniqueFont CreateFontFrom(const LOGFONTW& description);

// LoadImageW(module, icon `id`, IMAGE_ICON, width, height, LR_DEFAULTCOLOR); empty when missing.
UniqueIcon LoadIconResource(HINSTANCE module, int id, int width, int height);

// GetSystemMetrics.
int SystemMetric(int index);

// The bytes of raw-data resource `id` (type 10): first the language-neutral resource, else any.
// Empty when the resource is missing or empty.
std::string LoadRawDataResource(HINSTANCE module, int id);

// A memory device context compatible with a window's, with a font selected, for measuring text
// as that window would draw it.
class TextMeasurer {
public:
    TextMeasurer(HWND window, HFONT font);
    ~TextMeasurer();
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    // GetTextExtentPoint32W: the width of `text` in pixels; 0 when it cannot be measured.
    int TextWidth(const std::wstring& text) const;
    // GetTextMetricsW: the font's height (tmHeight); 0 when it cannot be read.
    int FontHeight() const;

private:
    UniqueMemoryDc dc_;
    HGDIOBJ previousFont_ = nullptr;
};

// GetObjectW of a bitmap: its width and height; zero when `bitmap` is not a bitmap.
SIZE BitmapSize(HBITMAP bitmap);

// GetSysColor and GetSysColorBrush (a system brush: never deleted).
COLORREF SystemColour(int index);
HBRUSH SystemBrush(int index);

// FillRect of `area` with `brush`.
void FillWithBrush(HDC dc, const RECT& area, HBRUSH brush);
// The whole of `bitmap` copied onto `dc` at (x, y), pixel for pixel (BitBlt through a memory device
// context); nothing where it cannot be drawn.
void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y);

// SetTextColor and SetBkColor on a control's device context (WM_CTLCOLORSTATIC).
void SetTextColour(HDC dc, COLORREF colour);
void SetBackgroundColour(HDC dc, COLORREF colour);

}  // namespace platform::ui
