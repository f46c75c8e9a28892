#pragma once
// Threads of the process: a function run on a thread of its own, and the wait for that thread's end.
// Any thread may call these.

#include "platform/unique_handle.h"

#include <windows.h>

#include <functional>

namespace platform {

// Runs `body` on a new thread and returns the thread's handle, which is signalled once the thread has
// ended. `body` must not throw. Throws libminiinstaller::CException(L"Create thread", error) when no
// thread could be created; `body` has then not run.
UniqueKernelHandle StartThread(std::function<void()> body);

// True when `thread` has ended; never blocks.
bool HasEnded(HANDLE thread);

// Blocks until `thread` has ended.
void WaitForEnd(HANDLE thread);

// The calling thread's id (GetCurrentThreadId).
DWORD CurrentThreadId();

}  // namespace platform
