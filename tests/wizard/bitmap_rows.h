#pragma once
// The pixels of a GDI bitmap, one row at a time, for tests that compare what was drawn.

#include <windows.h>

#include <vector>

// Row `y` of `bitmap` as 0xRRGGBB values, left to right.
inline std::vector<COLORREF> BitmapRow(HBITMAP bitmap, int y) {
    BITMAP description{};
    ::GetObjectW(bitmap, sizeof(description), &description);
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = description.bmWidth;
    info.bmiHeader.biHeight = -description.bmHeight;  // top-down
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(static_cast<size_t>(description.bmWidth) * description.bmHeight);
    HDC screen = ::GetDC(nullptr);
    ::GetDIBits(screen, bitmap, 0, description.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    ::ReleaseDC(nullptr, screen);
    std::vector<COLORREF> row;
    for (int x = 0; x < description.bmWidth; ++x) {
        row.push_back(pixels[static_cast<size_t>(y) * description.bmWidth + x] & 0xFFFFFF);
    }
    return row;
}
