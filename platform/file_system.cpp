#include "platform/file_system.h"

namespace platform {

std::wstring GetSystemDirectoryPath() {
    wchar_t buffer[1024];
    const UINT length = ::GetSystemDirectoryW(buffer, sizeof(buffer) / sizeof(buffer[0]));
    if (length == 0 || length >= sizeof(buffer) / sizeof(buffer[0])) return std::wstring();
    return std::wstring(buffer, length);
}

DWORD GetFileAttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

}  // namespace platform
