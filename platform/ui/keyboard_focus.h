#pragma once
// The keyboard focus of the user-interface thread.

#include "platform/ui/window.h"

namespace platform::ui {

// Gives `window` the keyboard focus. Does nothing when `window` no longer exists or belongs to
// another thread's input.
void SetKeyboardFocus(const Window& window);

// The window that has the keyboard focus of the calling thread; a null handle when none has.
Window KeyboardFocus();

}  // namespace platform::ui
