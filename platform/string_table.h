#pragma once
// Entries of a module's string table.

#include <windows.h>

#include <string>

namespace platform {

// String-table entry `id` of `module`, looked up with the system's default language choice.
// Empty when the block or the entry is missing; never fails.
std::wstring LoadStringResource(HMODULE module, UINT id);

}  // namespace platform
