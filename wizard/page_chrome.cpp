#include "wizard/page_chrome.h"

#include "platform/installer_exception.h"
#include "platform/screen_reader_hints.h"
#include "platform/ui/window_subclass.h"

namespace libminiinstaller {

void AddPictureControl(const platform::ui::Window& page, HBITMAP bitmap) {
    if (!bitmap) return;
    const SIZE size = platform::ui::BitmapSize(bitmap);
    const platform::ui::Window picture = platform::ui::Window::CreateChild(
        page.handle(), L"STATIC", WS_VISIBLE | WS_CLIPSIBLINGS | SS_BITMAP, 0, 0, size.cx, size.cy, kPictureControlId);
    picture.Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    picture.SendToBack();
    // The picture only decorates: screen readers pass over it, where the system lets them be told.
    platform::Service<platform::IScreenReaderHints>().HideFromScreenReaders(picture.handle());
}

void ReleasePictureControl(const platform::ui::Window& page, HBITMAP bitmap) {
    if (!bitmap) return;
    const platform::ui::Window picture = page.Item(kPictureControlId);
    if (!picture.IsWindow()) return;
    platform::Service<platform::IScreenReaderHints>().Forget(picture.handle());
    const auto shown = reinterpret_cast<HBITMAP>(picture.Send(STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (shown && shown != bitmap) platform::UniqueBitmap copy(shown);
}

namespace {

constexpr UINT_PTR kColoursSubclassId = 1;

LRESULT CALLBACK ColoursSubclass(HWND page, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR) {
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

void DrawInSystemColours(const platform::ui::Window& page) {
    if (!platform::ui::SetSubclass(page.handle(), &ColoursSubclass, kColoursSubclassId)) {
        throw CException(L"Subclass wizard page", ::GetLastError());
    }
}

}  // namespace libminiinstaller
