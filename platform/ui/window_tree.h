#pragma once
// The windows below a window (its children, their children and so on), and the windows of a thread.

#include "platform/ui/window.h"

#include <vector>

namespace platform::ui {

// Every descendant of `root`, not `root` itself, each once, in the order the system lists them.
// Empty for a window without children and for a null handle (which would otherwise list the
// top-level windows).
std::vector<Window> ListDescendants(const Window& root);

// The top-level windows that `thread` created (visible or not), in the order the system lists them.
std::vector<Window> ListThreadWindows(DWORD thread);

}  // namespace platform::ui
