#include "platform/ui/window_mark.h"

namespace platform::ui {

namespace {

struct Search {
    const std::wstring* name;
    HWND found;
};

BOOL CALLBACK TestWindow(HWND window, LPARAM context) {
    auto& search = *reinterpret_cast<Search*>(context);
    if (::IsWindowVisible(window) && ::GetPropW(window, search.name->c_str()) != nullptr) {
        search.found = window;
        return FALSE;
    }
    return TRUE;
}

}  // namespace

bool MarkWindow(HWND window, const std::wstring& name) {
    return ::SetPropW(window, name.c_str(), reinterpret_cast<HANDLE>(static_cast<INT_PTR>(1))) != FALSE;
}

void UnmarkWindow(HWND window, const std::wstring& name) { ::RemovePropW(window, name.c_str()); }

HWND FindVisibleMarkedWindow(const std::wstring& name) {
    Search search{&name, nullptr};
    ::EnumWindows(&TestWindow, reinterpret_cast<LPARAM>(&search));
    return search.found;
}

void BringToFront(HWND window) {
    if (::IsIconic(window)) ::ShowWindowAsync(window, SW_RESTORE);
    ::SetForegroundWindow(window);
}

}  // namespace platform::ui
