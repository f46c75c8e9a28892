#include "platform/string_table.h"

namespace platform {

std::wstring LoadStringResource(HMODULE module, UINT id) {
    // With a buffer size of 0, LoadStringW hands out a pointer into the mapped resource itself
    // (not terminated) and returns the entry's length, so no length limit applies.
    const wchar_t* text = nullptr;
    const int length = ::LoadStringW(module, id, reinterpret_cast<LPWSTR>(&text), 0);
    if (length <= 0 || !text) return std::wstring();
    return std::wstring(text, static_cast<size_t>(length));
}

}  // namespace platform
