#pragma once
// The door to the file-system calls of the system probes and of the run's temporary folder.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

// GetSystemDirectoryW with a buffer of 1024 characters; empty when the call fails or the path
// does not fit.
std::wstring GetSystemDirectoryPath();

// GetFileAttributesW; INVALID_FILE_ATTRIBUTES when the file cannot be found or reached.
DWORD GetFileAttributesOf(const std::wstring& path);

// GetTempPathW with a buffer of 260 characters (the result ends with a backslash); empty when the
// call fails or the path does not fit.
std::wstring GetTempDirectory();

// CreateDirectoryW(path, no security attributes).
BOOL CreateDirectoryAt(const std::wstring& path);

// FindFirstFileW(pattern, data): INVALID_HANDLE_VALUE when nothing matches or the call fails;
// a UniqueFindHandle owns the result.
HANDLE FindFirstFileMatching(const std::wstring& pattern, WIN32_FIND_DATAW* data);
// FindNextFileW(find, data): FALSE after the last entry or on failure.
BOOL FindNextFileOf(HANDLE find, WIN32_FIND_DATAW* data);
// RemoveDirectoryW(path): an empty folder, or a junction or symbolic link to a folder (the link
// itself goes, not its target).
BOOL RemoveDirectoryAt(const std::wstring& path);
// DeleteFileW(path).
BOOL DeleteFileAt(const std::wstring& path);

// SetErrorMode for as long as the object lives; the previous mode comes back when it goes.
class ScopedErrorMode {
public:
    explicit ScopedErrorMode(UINT mode) : previous_(::SetErrorMode(mode)) {}
    ~ScopedErrorMode() { ::SetErrorMode(previous_); }
    ScopedErrorMode(const ScopedErrorMode&) = delete;
    ScopedErrorMode& operator=(const ScopedErrorMode&) = delete;

private:
    UINT previous_;
};

}  // namespace platform
