#include "platform/ui/window_tree.h"

#include <exception>

namespace platform::ui {

namespace {

// What the enumeration collected, and the failure that ended it early.
struct Collection {
    std::vector<Window> windows;
    std::exception_ptr failure;
};

// Windows calls this for every window it lists, and nothing may unwind through the system's frames:
// a failure ends the enumeration and is rethrown once the enumeration has returned.
BOOL CALLBACK CollectWindow(HWND window, LPARAM context) {
    auto& collection = *reinterpret_cast<Collection*>(context);
    try {
        collection.windows.emplace_back(window);
        return TRUE;
    } catch (...) {
        collection.failure = std::current_exception();
        return FALSE;
    }
}

}  // namespace

std::vector<Window> ListDescendants(const Window& root) {
    Collection collection;
    if (!root.handle()) return collection.windows;
    ::EnumChildWindows(root.handle(), &CollectWindow, reinterpret_cast<LPARAM>(&collection));
    if (collection.failure) std::rethrow_exception(collection.failure);
    return collection.windows;
}

std::vector<Window> ListThreadWindows(DWORD thread) {
    Collection collection;
    ::EnumThreadWindows(thread, &CollectWindow, reinterpret_cast<LPARAM>(&collection));
    if (collection.failure) std::rethrow_exception(collection.failure);
    return collection.windows;
}

}  // namespace platform::ui
