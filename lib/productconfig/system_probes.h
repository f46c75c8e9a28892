#pragma once
// Probes of the machine the installer runs on. None keeps state; every call probes again.

#include "lib/productconfig/os_description.h"
#include "lib/productconfig/powerpoint_probe.h"

namespace productconfig {

// Whether this 32-bit process runs on 64-bit Windows; false when that cannot be told.
bool IsWow64();

// Whether the process token reports elevation. False when the token cannot be opened or read: before
// Windows Vista the token knows no elevation, so the process counts as not elevated there.
bool IsProcessElevated();

}  // namespace productconfig
