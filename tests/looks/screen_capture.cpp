#include "screen_capture.h"

#include <cstdio>
#include <vector>

namespace {

constexpr DWORD kSettleMs = 300;
constexpr int kMostReadings = 20;

// Dispatches the thread's messages for `milliseconds`.
void ServeMessagesFor(DWORD milliseconds) {
    const DWORD start = ::GetTickCount();
    while (::GetTickCount() - start < milliseconds) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 20, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
    }
}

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

// The screen's pixels inside `rect` in the format `info` describes.
bool ReadScreen(const RECT& rect, BITMAPINFOHEADER info, std::vector<char>& pixels) {
    ScreenCopy copy;
    copy.bitmap = ::CreateCompatibleBitmap(copy.screen, info.biWidth, info.biHeight);
    if (!copy.bitmap) return false;
    const HGDIOBJ previous = ::SelectObject(copy.memory, copy.bitmap);
    const bool copied =
        ::BitBlt(copy.memory, 0, 0, info.biWidth, info.biHeight, copy.screen, rect.left, rect.top, SRCCOPY) != 0;
    ::SelectObject(copy.memory, previous);
    if (!copied) return false;
    const size_t stride = (static_cast<size_t>(info.biWidth) * 3 + 3) & ~size_t(3);
    pixels.assign(stride * static_cast<size_t>(info.biHeight), 0);
    return ::GetDIBits(copy.memory, copy.bitmap, 0, static_cast<UINT>(info.biHeight), pixels.data(),
                       reinterpret_cast<BITMAPINFO*>(&info), DIB_RGB_COLORS) == info.biHeight;
}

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
    RECT rect{};
    ::GetWindowRect(window, &rect);
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = rect.right - rect.left;
    info.biHeight = rect.bottom - rect.top;  // bottom-up, as BMP files store their rows
    info.biPlanes = 1;
    info.biBitCount = 24;
    info.biCompression = BI_RGB;

    // Wine hands what a window has drawn to the display a moment later, and a busy machine makes the
    // moment longer: the picture is taken once two readings a while apart agree.
    std::vector<char> previous;
    for (int reading = 0; reading < kMostReadings; ++reading) {
        ServeMessagesFor(kSettleMs);
        std::vector<char> pixels;
        if (!ReadScreen(rect, info, pixels)) return false;
        if (pixels == previous) return WriteBmp(path, info, pixels);
        previous = std::move(pixels);
    }
    return false;
}
