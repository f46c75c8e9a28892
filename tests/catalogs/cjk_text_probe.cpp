// Chinese (simplified and traditional) and Japanese text as the installer's windows show text: in
// the static controls of a dialog in "MS Shell Dlg" and in a message box. Before showing them, checks
// each font those windows may end up with, by name: its rendering of the sample characters must give
// a different picture for every character (a font without them draws one and the same box, or
// nothing, for all). Exit code: the number of fonts that fail; each font's result goes to stdout.
#include <windows.h>

#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace {

constexpr wchar_t kSimplified[] = L"\u7b80\u4f53\u4e2d\u6587\uff1a\u5b89\u88c5\u7a0b\u5e8f\u3001\u53d6\u6d88\u3001\u5b8c\u6210";
constexpr wchar_t kTraditional[] = L"\u7e41\u9ad4\u4e2d\u6587\uff1a\u5b89\u88dd\u7a0b\u5f0f\u3001\u7e7c\u7e8c\u3001\u5b8c\u6210";
constexpr wchar_t kJapanese[] = L"\u65e5\u672c\u8a9e\uff1a\u30a4\u30f3\u30b9\u30c8\u30fc\u30eb\u3001\u30ad\u30e3\u30f3\u30bb\u30eb\u3001\u5b8c\u4e86";

constexpr int kDialogId = 100;
constexpr int kFirstTextId = 101;
constexpr int kCell = 40;

// The picture of one character drawn in `font`, as the bytes of a 32-bit bitmap.
std::string Picture(HDC dc, HBITMAP bitmap, wchar_t character) {
    RECT cell = {0, 0, kCell, kCell};
    ::FillRect(dc, &cell, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    ::TextOutW(dc, 4, 4, &character, 1);
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = kCell;
    info.bmiHeader.biHeight = kCell;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    std::string pixels(kCell * kCell * 4, '\0');
    ::GetDIBits(dc, bitmap, 0, kCell, pixels.data(), &info, DIB_RGB_COLORS);
    return pixels;
}

// True when `face` draws every distinct sample character as a picture of its own.
bool DrawsEveryCharacter(const LOGFONTW& requested) {
    std::set<wchar_t> characters;
    for (const wchar_t* text : {kSimplified, kTraditional, kJapanese}) {
        for (const wchar_t* c = text; *c; ++c) characters.insert(*c);
    }
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kCell, kCell);
    HFONT font = ::CreateFontIndirectW(&requested);
    HGDIOBJ oldBitmap = ::SelectObject(dc, bitmap);
    HGDIOBJ oldFont = ::SelectObject(dc, font);
    wchar_t actual[LF_FACESIZE] = {};
    ::GetTextFaceW(dc, LF_FACESIZE, actual);
    std::set<std::string> pictures;
    for (wchar_t c : characters) pictures.insert(Picture(dc, bitmap, c));
    ::SelectObject(dc, oldFont);
    ::SelectObject(dc, oldBitmap);
    ::DeleteObject(font);
    ::DeleteObject(bitmap);
    ::DeleteDC(dc);
    ::ReleaseDC(nullptr, screen);
    const bool ok = pictures.size() == characters.size();
    std::printf("%-24ls -> %-24ls %zu pictures for %zu characters: %s\n", requested.lfFaceName, actual,
                pictures.size(), characters.size(), ok ? "ok" : "MISSING GLYPHS");
    return ok;
}

LOGFONTW Named(const wchar_t* face) {
    LOGFONTW font = {};
    font.lfHeight = -24;
    font.lfCharSet = DEFAULT_CHARSET;
    lstrcpynW(font.lfFaceName, face, LF_FACESIZE);
    return font;
}

INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM, LPARAM) {
    if (message != WM_INITDIALOG) return FALSE;
    int id = kFirstTextId;
    for (const wchar_t* text : {kSimplified, kTraditional, kJapanese}) ::SetDlgItemTextW(dialog, id++, text);
    return TRUE;
}

}  // namespace

int wmain() {
    std::vector<LOGFONTW> fonts;
    for (const wchar_t* face : {L"MS Shell Dlg", L"MS Shell Dlg 2", L"Tahoma", L"SimSun", L"MS UI Gothic", L"PMingLiU",
                                L"MS Gothic", L"Microsoft YaHei", L"Meiryo UI"}) {
        fonts.push_back(Named(face));
    }
    NONCLIENTMETRICSW metrics = {};
    metrics.cbSize = sizeof(metrics);
    if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0)) {
        metrics.lfMessageFont.lfHeight = -24;  // the message box's font, drawn large enough to tell apart
        fonts.push_back(metrics.lfMessageFont);
    }
    int failures = 0;
    for (const LOGFONTW& font : fonts) failures += DrawsEveryCharacter(font) ? 0 : 1;
    std::fflush(stdout);

    HWND dialog = ::CreateDialogW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kDialogId), nullptr, DialogProc);
    ::ShowWindow(dialog, SW_SHOW);
    const std::wstring text = std::wstring(kSimplified) + L"\n" + kTraditional + L"\n" + kJapanese;
    ::MessageBoxW(nullptr, text.c_str(), L"CJK probe box", MB_OK | MB_ICONINFORMATION);
    ::DestroyWindow(dialog);
    return failures;
}
