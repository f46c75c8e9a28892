#include "platform/ui/keyboard_focus.h"

namespace platform::ui {

void SetKeyboardFocus(const Window& window) { ::SetFocus(window.handle()); }

Window KeyboardFocus() { return Window(::GetFocus()); }

void MoveDialogFocus(const Window& dialog, const Window& control) {
    dialog.Send(WM_NEXTDLGCTL, reinterpret_cast<WPARAM>(control.handle()), TRUE);
}

}  // namespace platform::ui
