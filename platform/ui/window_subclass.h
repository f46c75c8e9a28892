#pragma once
// A window procedure put in front of a window's own (comctl32's SetWindowSubclass): it sees each
// message before the window procedure and every subclass set earlier, and passes on what it leaves.

#include <windows.h>

#include <commctrl.h>

namespace platform::ui {

// SetWindowSubclass(window, procedure, id, data): `data` reaches every call of the procedure as its
// last argument. Setting it again only replaces `data`. False when it fails.
bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data = 0);
// RemoveWindowSubclass; a subclass removes itself at WM_NCDESTROY.
void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id);
// DefSubclassProc: the message to the next procedure in line.
LRESULT PassToNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

}  // namespace platform::ui
