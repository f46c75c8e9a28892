#pragma once
// The door to the kernel's files: CreateFileW and WriteFile with their own arguments and results.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

// CreateFileW(path, access, share, no security, disposition, attributes, no template):
// INVALID_HANDLE_VALUE on failure.
HANDLE CreateFileHandle(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes);
// WriteFile(file, data, size, written, no overlapped).
BOOL WriteToFile(HANDLE file, const void* data, DWORD size, DWORD* written);

}  // namespace platform
