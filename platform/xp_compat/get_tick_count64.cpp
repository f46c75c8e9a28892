// The static thread library of the toolchain calls GetTickCount64, which Windows XP lacks; imported
// directly, it would stop the program from loading there. This file defines the import slot itself,
// so the linker takes it instead of kernel32's import: the real function when the system has it,
// otherwise a 64-bit count built from GetTickCount.
//
// It is linked into every executable as an object of its own (not through the library), so that
// it is seen before the system's import library.

#include <windows.h>

namespace {

using GetTickCount64Function = ULONGLONG(WINAPI*)();

// Widens the 32-bit tick count, counting its wrap-arounds (every 49.7 days).
ULONGLONG WidenedTickCount() {
    static volatile LONG lastLow = 0;
    static volatile LONG wraps = 0;
    const DWORD now = ::GetTickCount();
    const DWORD previous = static_cast<DWORD>(::InterlockedExchange(&lastLow, static_cast<LONG>(now)));
    if (now < previous) ::InterlockedIncrement(&wraps);
    return (static_cast<ULONGLONG>(static_cast<DWORD>(wraps)) << 32) | now;
}

ULONGLONG WINAPI TickCount64() {
    static GetTickCount64Function system = [] {
        HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        return kernel ? reinterpret_cast<GetTickCount64Function>(
                            reinterpret_cast<void*>(::GetProcAddress(kernel, "GetTickCount64")))
                      : nullptr;
    }();
    return system ? system() : WidenedTickCount();
}

}  // namespace

extern "C" {
GetTickCount64Function corvane_GetTickCount64_slot __asm__("__imp__GetTickCount64@0") = &TickCount64;
}
