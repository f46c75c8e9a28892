#pragma once
// The product name and product version of a loaded module, from its version resource.

#include "lib/productconfig/version_number.h"

#include <windows.h>

#include <string>

namespace productconfig {

struct ModuleInfo {
    std::wstring productName;
    VersionNumber productVersion;
};

// The product version comes from the fixed part of the version block (0.0.0.0 when the module has
// no version block). The product name is the "ProductName" of the first English translation, or
// of the last translation when none is English; empty when the list of translations is empty.
// Throws std::system_error with the thread's last error when the name cannot be read:
// "GetModuleFileName() failed", "GetFileVersionInfoSize() failed", "GetFileVersionInfo() failed",
// "VerQueryValue() failed", "GetVersionValue() failed".
ModuleInfo ReadModuleInfo(HMODULE module);

}  // namespace productconfig
