#pragma once
// A mark that a top-level window carries (a window property), by which another process finds it.

#include <windows.h>

#include <string>

namespace platform::ui {

// SetPropW(window, name, 1). False when the system refused.
bool MarkWindow(HWND window, const std::wstring& name);
// RemovePropW(window, name); to be called before the window is destroyed.
void UnmarkWindow(HWND window, const std::wstring& name);
// The first visible top-level window of the desktop that carries the mark `name`; null when none.
HWND FindVisibleMarkedWindow(const std::wstring& name);
// Restores `window` when it is minimised (ShowWindowAsync: its thread may be another process's) and
// makes it the foreground window. Allowed to the process the user started last, which is the
// foreground process then.
void BringToFront(HWND window);

}  // namespace platform::ui
