#include "platform/ui/keyboard_focus.h"

namespace platform::ui {

void SetKeyboardFocus(const Window& window) { ::SetFocus(window.handle()); }

Window KeyboardFocus() { return Window(::GetFocus()); }

}  // namespace platform::ui
