#include "screen_capture.h"

#include <cstdio>
#include <vector>

namespace {

constexpr DWORD kSettleMs = 300;

// Frees a screen device context, a memory device context and a bitmap on every path.
struct ScreenCopy {
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = nullptr;
    ~ScreenCopy() {
        if (bitmap) ::DeleteObject(bitmap);
        ::DeleteDC(memory);
        ::ReleaseDC(nullptr, screen);
    }
};

bool WriteBmp(const std::wstring& path, const BITMAPINFOHEADER& info, const std::vector<char>& pixels) {
    BITMAPFILEHEADER file{};
    file.bfType = 0x4D42;  // "BM"
    file.bfOffBits = sizeof(BITMAPFILEHEADER) + sizeof(BITMAPINFOHEADER);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(pixels.size());
    FILE* out = ::_wfopen(path.c_str(), L"wb");
    if (out == nullptr) return false;
    const bool written = std::fwrite(&file, sizeof(file), 1, out) == 1 && std::fwrite(&info, sizeof(info), 1, out) == 1 &&
                         std::fwrite(pixels.data(), 1, pixels.size(), out) == pixels.size();
    return std::fclose(out) == 0 && written;
}

}  // namespace

bool CaptureWindow(HWND window, const std::wstring& path) {
    ::RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_FRAME | RDW_ALLCHILDREN | RDW_UPDATENOW);
    ::GdiFlush();
    // Wine hands what a window has drawn to the display a moment later: until then the screen still
    // shows the window's earlier state. Messages are served meanwhile.
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < kSettleMs) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
    RECT rect{};
    ::GetWindowRect(window, &rect);
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;

    ScreenCopy copy;
    copy.bitmap = ::CreateCompatibleBitmap(copy.screen, width, height);
    if (!copy.bitmap) return false;
    const HGDIOBJ previous = ::SelectObject(copy.memory, copy.bitmap);
    const bool copied = ::BitBlt(copy.memory, 0, 0, width, height, copy.screen, rect.left, rect.top, SRCCOPY) != 0;
    ::SelectObject(copy.memory, previous);
    if (!copied) return false;

    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = width;
    info.biHeight = height;  // bottom-up, as BMP files store their rows
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;
    const size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
    std::vector<char> pixels(stride * static_cast<size_t>(height));
    if (::GetDIBits(copy.memory, copy.bitmap, 0, static_cast<UINT>(height), pixels.data(),
                    reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) != height) {
        return false;
    }
    return WriteBmp(path, info, pixels);
}
