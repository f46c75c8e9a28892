#pragma once
// The door to a window's taskbar button: the progress it shows (Windows 7 and later, through the
// shell's taskbar list; where the system has none, nothing happens and the call reports failure)
// and flashing it. Reached with platform::Service<platform::ITaskbar>(); a test replaces it with
// platform::ReplaceServiceForTesting. User-interface thread only (the taskbar list is a COM object
// of that thread's apartment, which must be initialised).

#include "platform/service.h"

#include <windows.h>

namespace platform {

// What the button's progress shows: the values of TBPFLAG.
enum class TaskbarProgress {
    None = 0x0,           // TBPF_NOPROGRESS
    Indeterminate = 0x1,  // TBPF_INDETERMINATE
    Normal = 0x2,         // TBPF_NORMAL: the value set last, in the system's normal colour
    Error = 0x4,          // TBPF_ERROR
    Paused = 0x8,         // TBPF_PAUSED
};

class ITaskbar {
public:
    virtual ~ITaskbar() = default;
    // ITaskbarList3::SetProgressState; E_NOTIMPL where the system has no such list.
    virtual HRESULT SetProgressState(HWND window, TaskbarProgress state) = 0;
    // ITaskbarList3::SetProgressValue; E_NOTIMPL where the system has no such list.
    virtual HRESULT SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) = 0;
    // FlashWindowEx with FLASHW_ALL | FLASHW_TIMERNOFG: the caption and the button flash until the
    // window comes to the front. The window's state before the call, as FlashWindowEx returns it.
    virtual BOOL FlashUntilInFront(HWND window) = 0;
};

template <>
ITaskbar& RealService<ITaskbar>();

}  // namespace platform
