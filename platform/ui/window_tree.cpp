#include "platform/ui/window_tree.h"

namespace platform::ui {

namespace {
BOOL CALLBACK CollectWindow(HWND window, LPARAM collected) {
    reinterpret_cast<std::vector<Window>*>(collected)->emplace_back(window);
    return TRUE;
}
}  // namespace

std::vector<Window> ListDescendants(const Window& root) {
    std::vector<Window> descendants;
    if (!root.handle()) return descendants;
    ::EnumChildWindows(root.handle(), &CollectWindow, reinterpret_cast<LPARAM>(&descendants));
    return descendants;
}

}  // namespace platform::ui
