#pragma once

#include <windows.h>

#include <string>

namespace cpsutils {

// The system's message text for a Windows (or Windows Installer) error code, without the trailing
// line break; empty when the system has no text for the code. Never throws for an unknown code.
// Any thread may call it.
std::wstring GetSystemErrorText(DWORD code);

}  // namespace cpsutils
