#pragma once
// A window procedure put in front of a window's own (comctl32's SetWindowSubclass): it sees each
// message before the window procedure and every subclass set earlier, and passes on what it leaves.

#include <windows.h>

#include <commctrl.h>

namespace platform::ui {

// SetWindowSubclass(window, procedure, id, 0); setting it again changes nothing. False when it fails.
bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
// RemoveWindowSubclass; a subclass removes itself at WM_NCDESTROY.
void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
// DefSubclassProc: the message to the next procedure in line.
LRESULT PassToNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::ui
