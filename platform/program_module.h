#pragma once
// The module of the running program's executable, whose resources hold its settings and texts.

#include <windows.h>

namespace platform {

// GetModuleHandleW(nullptr): the executable's own module; it cannot fail.
HMODULE ProgramModule();

}  // namespace platform
