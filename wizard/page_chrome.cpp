#include "wizard/page_chrome.h"

#include "platform/installer_exception.h"
#include "platform/ui/window_subclass.h"

namespace libminiinstaller {

namespace {

constexpr UINT_PTR kColoursSubclassId = 1;

// No exception may cross back into the system: a picture that cannot be made (out of memory) is left
// out, as one that does not decode.
HBITMAP PictureOf(DWORD_PTR data) noexcept {
    try {
        return reinterpret_cast<IPagePicture*>(data)->PagePicture();
    } catch (...) {
        return nullptr;
    }
}

LRESULT CALLBACK ColoursSubclass(HWND page, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
    if (message == WM_ERASEBKGND) {
        const auto dc = reinterpret_cast<HDC>(wParam);
        platform::ui::FillWithBrush(dc, platform::ui::Window(page).ClientRect(), platform::ui::SystemBrush(COLOR_WINDOW));
        // Where the picture cannot be drawn the window colour stays: the page goes without it.
        if (const HBITMAP picture = PictureOf(data)) platform::ui::DrawBitmap(dc, picture, 0, 0);
        return TRUE;
    }
    if (message == WM_CTLCOLORSTATIC) {
        platform::ui::SetTextColour(reinterpret_cast<HDC>(wParam), platform::ui::SystemColour(COLOR_WINDOWTEXT));
        platform::ui::SetBackgroundColour(reinterpret_cast<HDC>(wParam), platform::ui::SystemColour(COLOR_WINDOW));
        return reinterpret_cast<LRESULT>(platform::ui::SystemBrush(COLOR_WINDOW));
    }
    if (message == WM_CTLCOLORDLG) return reinterpret_cast<LRESULT>(platform::ui::SystemBrush(COLOR_WINDOW));
    if (message == WM_NCDESTROY) platform::ui::RemoveSubclass(page, &ColoursSubclass, kColoursSubclassId);
    return platform::ui::PassToNextSubclass(page, message, wParam, lParam);
}

}  // namespace

void DrawInSystemColours(const platform::ui::Window& page, IPagePicture& picture) {
    if (!platform::ui::SetSubclass(page.handle(), &ColoursSubclass, kColoursSubclassId,
                                   reinterpret_cast<DWORD_PTR>(&picture))) {
        throw CException(L"Subclass wizard page", ::GetLastError());
    }
}

}  // namespace libminiinstaller
