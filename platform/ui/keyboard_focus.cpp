#include "platform/ui/keyboard_focus.h"

namespace platform::ui {

void SetKeyboardFocus(const Window& window) { ::SetFocus(window.handle()); }

}  // namespace platform::ui
