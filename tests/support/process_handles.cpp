#include "support/process_handles.h"

#include <windows.h>

namespace testing_support {

namespace {

constexpr ULONG_PTR kProbedValues = 0x10000;

// GetGuiResources(flags), or nothing when the system does not implement it.
bool GuiResources(DWORD flags, std::size_t& count) {
    ::SetLastError(ERROR_SUCCESS);
    const DWORD answer = ::GetGuiResources(::GetCurrentProcess(), flags);
    if (answer == 0 && ::GetLastError() == ERROR_CALL_NOT_IMPLEMENTED) return false;
    count = answer;
    return true;
}

bool IsOwnWindow(HWND window) {
    DWORD process = 0;
    return ::IsWindow(window) && ::GetWindowThreadProcessId(window, &process) && process == ::GetCurrentProcessId();
}

bool IsIconOrCursor(HICON icon) {
    ICONINFO info{};
    if (!::GetIconInfo(icon, &info)) return false;
    if (info.hbmMask) ::DeleteObject(info.hbmMask);
    if (info.hbmColor) ::DeleteObject(info.hbmColor);
    return true;
}

}  // namespace

std::size_t CountOpenHandles() {
    std::size_t count = 0;
    for (ULONG_PTR value = 4; value < kProbedValues; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

std::size_t CountGdiObjects() {
    std::size_t count = 0;
    if (GuiResources(GR_GDIOBJECTS, count)) return count;
    for (ULONG_PTR value = 1; value < kProbedValues; ++value) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) ++count;
    }
    return count;
}

std::size_t CountUserObjects() {
    std::size_t count = 0;
    if (GuiResources(GR_USEROBJECTS, count)) return count;
    for (ULONG_PTR value = 1; value < kProbedValues; ++value) {
        const auto handle = reinterpret_cast<HANDLE>(value);
        if (IsOwnWindow(static_cast<HWND>(handle)) || ::IsMenu(static_cast<HMENU>(handle)) ||
            IsIconOrCursor(static_cast<HICON>(handle))) {
            ++count;
        }
    }
    return count;
}

}  // namespace testing_support
