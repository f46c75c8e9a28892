#include "text_contrast.h"

#include "platform/text.h"
#include "platform/ui/window.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <sstream>

namespace {

// WCAG's relative luminance of an sRGB colour.
double RelativeLuminance(COLORREF colour) {
    const auto linear = [](BYTE channel) {
        const double c = channel / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(colour)) + 0.7152 * linear(GetGValue(colour)) + 0.0722 * linear(GetBValue(colour));
}

// Pixels of a rectangle, row by row from the top, as COLORREF.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<COLORREF> colours;
    COLORREF At(int x, int y) const { return colours[static_cast<size_t>(y) * width + x]; }
};

// The pixels `dc` holds in its selected bitmap of `width` x `height`.
Pixels ReadBitmap(HDC dc, HBITMAP bitmap, int width, int height) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> bgrx(static_cast<size_t>(width) * height);
    Pixels pixels{width, height, {}};
    if (::GetDIBits(dc, bitmap, 0, static_cast<UINT>(height), bgrx.data(), &info, DIB_RGB_COLORS) != height) {
        return pixels;
    }
    for (const DWORD value : bgrx) {
        pixels.colours.push_back(RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF));
    }
    return pixels;
}

// The control as the screen shows it (`shown`) and as it draws without its text (`empty`: its
// parent's brush for it over the whole control).
struct ControlPictures {
    Pixels shown;
    Pixels empty;
};

ControlPictures Picture(HWND control) {
    RECT rect{};
    ::GetWindowRect(control, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, width, height);
    const HGDIOBJ previous = ::SelectObject(memory, bitmap);
    ControlPictures pictures;
    ::BitBlt(memory, 0, 0, width, height, screen, rect.left, rect.top, SRCCOPY);
    ::SelectObject(memory, previous);
    pictures.shown = ReadBitmap(memory, bitmap, width, height);

    const HWND parent = ::GetParent(control);
    const auto brush = reinterpret_cast<HBRUSH>(
        ::SendMessageW(parent, WM_CTLCOLORSTATIC, reinterpret_cast<WPARAM>(memory), reinterpret_cast<LPARAM>(control)));
    ::SelectObject(memory, bitmap);
    const RECT whole{0, 0, width, height};
    ::FillRect(memory, &whole, brush ? brush : ::GetSysColorBrush(COLOR_3DFACE));
    ::SelectObject(memory, previous);
    pictures.empty = ReadBitmap(memory, bitmap, width, height);

    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return pictures;
}

// The colour seen most often in `counts`.
COLORREF MostCommon(const std::map<COLORREF, int>& counts) {
    COLORREF found = 0;
    int most = 0;
    for (const auto& [colour, count] : counts) {
        if (count > most) found = colour, most = count;
    }
    return found;
}

// "#RRGGBB".
std::string Hex(COLORREF colour) {
    char text[8] = {};
    std::snprintf(text, sizeof(text), "#%02X%02X%02X", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    return text;
}

bool IsTextStatic(HWND control) {
    wchar_t className[16] = {};
    ::GetClassNameW(control, className, static_cast<int>(std::size(className)));
    switch (::GetWindowLongPtrW(control, GWL_STYLE) & SS_TYPEMASK) {
    case SS_LEFT:
    case SS_CENTER:
    case SS_RIGHT:
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP:
        return ::lstrcmpiW(className, L"Static") == 0 && ::IsWindowVisible(control) &&
               !platform::ui::Window(control).Text().empty();
    default:
        return false;
    }
}

struct Search {
    double minimum;
    std::vector<std::string> found;
};

BOOL CALLBACK CollectContrastMisfit(HWND control, LPARAM context) {
    if (!IsTextStatic(control)) return TRUE;
    Search& search = *reinterpret_cast<Search*>(context);
    const ControlPictures pictures = Picture(control);
    const Pixels& shown = pictures.shown;
    if (shown.colours.empty() || pictures.empty.colours.size() != shown.colours.size()) return TRUE;
    std::map<COLORREF, int> text;
    std::map<COLORREF, int> background;
    for (int y = 0; y < shown.height; ++y) {
        int first = -1;
        int last = -1;
        for (int x = 0; x < shown.width; ++x) {
            if (shown.At(x, y) == pictures.empty.At(x, y)) continue;
            ++text[shown.At(x, y)];
            if (first < 0) first = x;
            last = x;
        }
        for (int x = first + 1; x < last; ++x) {
            if (shown.At(x, y) == pictures.empty.At(x, y)) ++background[shown.At(x, y)];
        }
    }
    std::ostringstream misfit;
    misfit << "control " << ::GetDlgCtrlID(control) << " \""
           << platform::WideToUtf8(platform::ui::Window(control).Text()) << "\": ";
    if (text.empty()) {
        misfit << "no pixel of the text differs from its background";
    } else if (background.empty()) {
        misfit << "no background shows between its letters (a box of the text's colour)";
    } else {
        const COLORREF ink = MostCommon(text);
        const COLORREF paper = MostCommon(background);
        const double ratio = ContrastRatio(ink, paper);
        if (ratio >= search.minimum) return TRUE;
        misfit << "contrast " << ratio << ":1, " << Hex(ink) << " on " << Hex(paper);
    }
    search.found.push_back(misfit.str());
    return TRUE;
}

}  // namespace

double ContrastRatio(COLORREF one, COLORREF other) {
    const double a = RelativeLuminance(one);
    const double b = RelativeLuminance(other);
    return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05);
}

std::vector<std::string> StaticTextContrastMisfits(HWND window, double minimum) {
    Search search{minimum, {}};
    ::EnumChildWindows(window, &CollectContrastMisfit, reinterpret_cast<LPARAM>(&search));
    return search.found;
}
