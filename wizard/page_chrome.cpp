#include "wizard/page_chrome.h"

namespace libminiinstaller {

void AddPictureControl(const platform::ui::Window& page, HBITMAP bitmap) {
    if (!bitmap) return;
    const SIZE size = platform::ui::BitmapSize(bitmap);
    const platform::ui::Window picture = platform::ui::Window::CreateChild(
        page.handle(), L"STATIC", WS_VISIBLE | WS_CLIPSIBLINGS | SS_BITMAP, 0, 0, size.cx, size.cy, kPictureControlId);
    picture.Send(STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(bitmap));
    picture.SendToBack();
}

void ReleasePictureControl(const platform::ui::Window& page, HBITMAP bitmap) {
    if (!bitmap) return;
    const platform::ui::Window picture = page.Item(kPictureControlId);
    if (!picture.IsWindow()) return;
    const auto shown = reinterpret_cast<HBITMAP>(picture.Send(STM_SETIMAGE, IMAGE_BITMAP, 0));
    if (shown && shown != bitmap) platform::UniqueBitmap copy(shown);
}

INT_PTR AnswerColourMessage(UINT message, WPARAM dc) {
    if (message == WM_CTLCOLORSTATIC) {
        platform::ui::SetTextColour(reinterpret_cast<HDC>(dc), platform::ui::SystemColour(COLOR_WINDOWTEXT));
        platform::ui::SetBackgroundColour(reinterpret_cast<HDC>(dc), platform::ui::SystemColour(COLOR_WINDOW));
    } else if (message != WM_CTLCOLORDLG) {
        return 0;
    }
    return reinterpret_cast<INT_PTR>(platform::ui::SystemBrush(COLOR_WINDOW));
}

}  // namespace libminiinstaller
