#include "platform/ui/window_subclass.h"

namespace platform::ui {

bool SetSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id, DWORD_PTR data) {
    return ::SetWindowSubclass(window, procedure, id, data) != FALSE;
}

void RemoveSubclass(HWND window, SUBCLASSPROC procedure, UINT_PTR id) { ::RemoveWindowSubclass(window, procedure, id); }

LRESULT PassToNextSubclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    return ::DefSubclassProc(window, message, wParam, lParam);
}

}  // namespace platform::ui
