#include "platform/thread.h"

#include "platform/installer_exception.h"

#include <process.h>

#include <memory>

namespace platform {

namespace {

unsigned __stdcall RunBody(void* parameter) {
    const std::unique_ptr<std::function<void()>> body(static_cast<std::function<void()>*>(parameter));
    (*body)();
    return 0;
}

}  // namespace

UniqueKernelHandle StartThread(std::function<void()> body) {
    auto owned = std::make_unique<std::function<void()>>(std::move(body));
    // _beginthreadex rather than CreateThread: the C runtime prepares its own data for the thread.
    UniqueKernelHandle thread(reinterpret_cast<HANDLE>(::_beginthreadex(nullptr, 0, RunBody, owned.get(), 0, nullptr)));
    if (!thread) throw libminiinstaller::CException(L"Create thread", ::GetLastError());
    owned.release();  // the thread owns it now
    return thread;
}

bool HasEnded(HANDLE thread) { return ::WaitForSingleObject(thread, 0) == WAIT_OBJECT_0; }

void WaitForEnd(HANDLE thread) { ::WaitForSingleObject(thread, INFINITE); }

DWORD CurrentThreadId() { return ::GetCurrentThreadId(); }

}  // namespace platform
