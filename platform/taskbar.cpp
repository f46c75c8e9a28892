#include "platform/taskbar.h"

#include "platform/com_ptr.h"

#include <shobjidl.h>

namespace platform {

namespace {

// The shell's taskbar list for one call; null where the system has none (before Windows 7 the
// object exists but does not answer to ITaskbarList3). Made per call, not kept: the button keeps
// what it was told, and a kept object would outlive the apartment it belongs to.
ComPtr<ITaskbarList3> OpenTaskbarList() {
    ComPtr<ITaskbarList3> list = CreateInProcess<ITaskbarList3>(CLSID_TaskbarList, IID_ITaskbarList3);
    if (!list) return nullptr;
    return SUCCEEDED(list->HrInit()) ? std::move(list) : nullptr;
}

class ShellTaskbar : public ITaskbar {
public:
    HRESULT SetProgressState(HWND window, TaskbarProgress state) override {
        const ComPtr<ITaskbarList3> list = OpenTaskbarList();
        return list ? list->SetProgressState(window, static_cast<TBPFLAG>(state)) : E_NOTIMPL;
    }

    HRESULT SetProgressValue(HWND window, ULONGLONG completed, ULONGLONG total) override {
        const ComPtr<ITaskbarList3> list = OpenTaskbarList();
        return list ? list->SetProgressValue(window, completed, total) : E_NOTIMPL;
    }

    BOOL FlashUntilInFront(HWND window) override {
        FLASHWINFO flash{};
        flash.cbSize = sizeof(flash);
        flash.hwnd = window;
        flash.dwFlags = FLASHW_ALL | FLASHW_TIMERNOFG;
        return ::FlashWindowEx(&flash);
    }
};

}  // namespace

template <>
ITaskbar& RealService<ITaskbar>() {
    static ShellTaskbar taskbar;
    return taskbar;
}

}  // namespace platform
