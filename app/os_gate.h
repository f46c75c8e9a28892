#pragma once

#include "platform/os_version.h"

#include <optional>
#include <string>

namespace app {

// A Windows that the installer refuses: its name and the service pack it needs.
struct OsRefusal {
    std::wstring windowsName;
    int requiredServicePack;
};

// The operating-system gate over the reported version (empty when the version query failed) and the
// WOW64 probe: XP (5.1) without SP3 and Server 2003 (5.2) without SP1 are refused unless the
// process runs under WOW64; everything else passes, and so does a failed version query.
std::optional<OsRefusal> CheckOperatingSystem(const std::optional<platform::OsVersion>& version, bool wow64);

}  // namespace app
