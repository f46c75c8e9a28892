#include "platform/dll_search.h"

#include <windows.h>

namespace platform {

namespace {

template <class Pointer>
Pointer FindKernelFunction(const char* name) {
    HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
    return kernel ? reinterpret_cast<Pointer>(reinterpret_cast<void*>(::GetProcAddress(kernel, name))) : nullptr;
}

}  // namespace

void RestrictDllSearchToSystemFolder() {
    using SetDefaultDllDirectoriesFunction = BOOL(WINAPI*)(DWORD);
    using SetDllDirectoryFunction = BOOL(WINAPI*)(LPCWSTR);

    const auto setDefault = FindKernelFunction<SetDefaultDllDirectoriesFunction>("SetDefaultDllDirectories");
    if (setDefault && setDefault(LOAD_LIBRARY_SEARCH_SYSTEM32)) return;
    // Nothing further can be done when this fails too: the program's own modules come by full path
    // anyway, so the run goes on.
    if (const auto setDirectory = FindKernelFunction<SetDllDirectoryFunction>("SetDllDirectoryW")) setDirectory(L"");
}

}  // namespace platform
