#include "wizard/page_chrome.h"

#include "platform/screen_reader_hints.h"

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

}  // namespace libminiinstaller
