#include "platform/process_handles.h"

#include <windows.h>

namespace platform {

std::size_t CountOpenHandles() {
    std::size_t count = 0;
    for (ULONG_PTR value = 4; value < 0x10000; value += 4) {
        DWORD flags = 0;
        if (::GetHandleInformation(reinterpret_cast<HANDLE>(value), &flags)) ++count;
    }
    return count;
}

}  // namespace platform
