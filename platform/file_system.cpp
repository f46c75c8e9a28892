#include "platform/file_system.h"

namespace platform {

std::wstring GetSystemDirectoryPath() {
    wchar_t buffer[1024];
    const UINT length = ::GetSystemDirectoryW(buffer, sizeof(buffer) / sizeof(buffer[0]));
    if (length == 0 || length >= sizeof(buffer) / sizeof(buffer[0])) return std::wstring();
    return std::wstring(buffer, length);
}

DWORD GetFileAttributesOf(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()); }

std::wstring GetTempDirectory() {
    wchar_t buffer[MAX_PATH];
    const DWORD length = ::GetTempPathW(MAX_PATH, buffer);
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    return std::wstring(buffer, length);
}

BOOL CreateDirectoryAt(const std::wstring& path) { return ::CreateDirectoryW(path.c_str(), nullptr); }

HANDLE FindFirstFileMatching(const std::wstring& pattern, WIN32_FIND_DATAW* data) {
    return ::FindFirstFileW(pattern.c_str(), data);
}

BOOL FindNextFileOf(HANDLE find, WIN32_FIND_DATAW* data) { return ::FindNextFileW(find, data); }

BOOL RemoveDirectoryAt(const std::wstring& path) { return ::RemoveDirectoryW(path.c_str()); }

BOOL DeleteFileAt(const std::wstring& path) { return ::DeleteFileW(path.c_str()); }

}  // namespace platform
