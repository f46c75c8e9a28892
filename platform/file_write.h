#pragma once
// The door to the kernel's file creation, writes and reads: CreateFileW, WriteFile and ReadFile
// with their own arguments and results. Callers read GetLastError after a failure. The real adapter
// is reached with platform::Service<IFileWrite>(); a test replaces it with
// platform::ReplaceServiceForTesting. Any thread may call these.

#include "platform/service.h"
#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

class IFileWrite {
public:
    virtual ~IFileWrite() = default;
    // CreateFileW(path, access, share, no security, disposition, attributes, no template):
    // INVALID_HANDLE_VALUE on failure. The handle is a kernel file handle (UniqueFileHandle closes it).
    virtual HANDLE Create(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) = 0;
    // WriteFile(file, data, size, written, no overlapped).
    virtual BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) = 0;
    // ReadFile(file, buffer, size, read) at `offset` (given in the OVERLAPPED of a synchronous
    // handle, which leaves the file pointer after the bytes read).
    virtual BOOL ReadAt(HANDLE file, ULONGLONG offset, void* buffer, DWORD size, DWORD* read) = 0;
};

template <>
IFileWrite& RealService<IFileWrite>();

}  // namespace platform
