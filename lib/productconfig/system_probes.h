#pragma once
// Probes of the machine the installer runs on. None keeps state; every call probes again.

#include "lib/productconfig/os_description.h"
#include "lib/productconfig/powerpoint_probe.h"

namespace productconfig {

// Whether this 32-bit process runs on 64-bit Windows; false when that cannot be told.
bool IsWow64();

}  // namespace productconfig
