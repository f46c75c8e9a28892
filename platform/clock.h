#pragma once
// The door to the system's millisecond counter. Code above reaches it with
// platform::Service<platform::IClock>() at the moment of the call. Any thread may call it.

#include "platform/service.h"

#include <windows.h>

namespace platform {

class IClock {
public:
    virtual ~IClock() = default;
    // GetTickCount(): milliseconds since the system started, wrapping after 49.7 days.
    virtual DWORD GetTickCount() = 0;
};

template <>
IClock& RealService<IClock>();

}  // namespace platform
