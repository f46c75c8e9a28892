#pragma once
// Named kernel objects, by which copies of the program find each other. A name beginning with
// "Local\" is shared by the processes of one user session.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

// CreateMutexW(default security, not owned, name). `lastError` is GetLastError after the call:
// ERROR_ALREADY_EXISTS when another process made the mutex first (the handle is then that mutex),
// ERROR_ACCESS_DENIED (and a null handle) when it was made by a process whose objects this one
// may not open.
UniqueKernelHandle CreateNamedMutex(const std::wstring& name, DWORD& lastError);

// CreateEventW(default security, manual reset, not signalled, name), with GetLastError as above.
UniqueKernelHandle CreateNamedEvent(const std::wstring& name, DWORD& lastError);

// SetEvent.
bool SignalEvent(HANDLE event);

// WaitForSingleObject(handle, 0) == WAIT_OBJECT_0: the object is signalled now (a process: it has
// ended). False for a null handle.
bool IsSignalled(HANDLE handle);

}  // namespace platform
