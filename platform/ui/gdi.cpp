#include "platform/ui/gdi.h"

namespace platform::ui {

namespace {
constexpr WORD kRawDataType = 10;
}

LOGFONTW DescribeFont(HFONT font) {
    LOGFONTW description{};
    if (!font || ::GetObjectW(font, sizeof(description), &description) != sizeof(description)) return LOGFONTW{};
    return description;
}

UniqueFont CreateFontFrom(const LOGFONTW& description) { return UniqueFont(::CreateFontIndirectW(&description)); }

UniqueIcon LoadIconResource(HINSTANCE module, int id, int width, int height) {
    return UniqueIcon(static_cast<HICON>(
        ::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_ICON, width, height, LR_DEFAULTCOLOR)));
}

int SystemMetric(int index) { return ::GetSystemMetrics(index); }

std::string LoadRawDataResource(HINSTANCE module, int id) {
    HRSRC resource = ::FindResourceExW(module, MAKEINTRESOURCEW(kRawDataType), MAKEINTRESOURCEW(id),
                                       MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL));
    if (!resource) resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(kRawDataType));
    if (!resource) return std::string();
    const DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes || size == 0) return std::string();
    return std::string(static_cast<const char*>(bytes), size);
}

TextMeasurer::TextMeasurer(HWND window, HFONT font) {
    HDC windowDc = ::GetDC(window);
    dc_.reset(::CreateCompatibleDC(windowDc));
    if (windowDc) ::ReleaseDC(window, windowDc);
    if (dc_ && font) previousFont_ = ::SelectObject(dc_.get(), font);
}

TextMeasurer::~TextMeasurer() {
    if (dc_ && previousFont_) ::SelectObject(dc_.get(), previousFont_);
}

int TextMeasurer::TextWidth(const std::wstring& text) const {
    SIZE size{};
    if (!dc_ || !::GetTextExtentPoint32W(dc_.get(), text.c_str(), static_cast<int>(text.size()), &size)) return 0;
    return size.cx;
}

int TextMeasurer::FontHeight() const {
    TEXTMETRICW metrics{};
    if (!dc_ || !::GetTextMetricsW(dc_.get(), &metrics)) return 0;
    return metrics.tmHeight;
}

void FillWithBrush(HDC dc, const RECT& area, HBRUSH brush) { ::FillRect(dc, &area, brush); }

void DrawBitmap(HDC dc, HBITMAP bitmap, int x, int y) {
    const SIZE size = BitmapSize(bitmap);
    const UniqueMemoryDc source(::CreateCompatibleDC(dc));
    if (!source || size.cx == 0) return;
    const HGDIOBJ previous = ::SelectObject(source.get(), bitmap);
    if (!previous) return;
    ::BitBlt(dc, x, y, size.cx, size.cy, source.get(), 0, 0, SRCCOPY);
    ::SelectObject(source.get(), previous);
}

SIZE BitmapSize(HBITMAP bitmap) {
    BITMAP description{};
    if (!bitmap || !::GetObjectW(bitmap, sizeof(description), &description)) return SIZE{0, 0};
    return SIZE{description.bmWidth, description.bmHeight};
}

COLORREF SystemColour(int index) { return ::GetSysColor(index); }

HBRUSH SystemBrush(int index) { return ::GetSysColorBrush(index); }

void SetTextColour(HDC dc, COLORREF colour) { ::SetTextColor(dc, colour); }

void SetBackgroundColour(HDC dc, COLORREF colour) { ::SetBkColor(dc, colour); }

}  // namespace platform::ui
