#include "lib/productconfig/system_probes.h"

#include "platform/os_version.h"

namespace productconfig {

bool IsWow64() { return platform::OsVersionSource().IsWow64(); }

}  // namespace productconfig
