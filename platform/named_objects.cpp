#include "platform/named_objects.h"

namespace platform {

UniqueKernelHandle CreateNamedMutex(const std::wstring& name, DWORD& lastError) {
    UniqueKernelHandle mutex(::CreateMutexW(nullptr, FALSE, name.c_str()));
    lastError = ::GetLastError();
    return mutex;
}

UniqueKernelHandle CreateNamedEvent(const std::wstring& name, DWORD& lastError) {
    UniqueKernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, name.c_str()));
    lastError = ::GetLastError();
    return event;
}

bool SignalEvent(HANDLE event) { return ::SetEvent(event) != FALSE; }

bool IsSignalled(HANDLE handle) { return handle && ::WaitForSingleObject(handle, 0) == WAIT_OBJECT_0; }

}  // namespace platform
