#include "app/os_gate.h"

namespace app {

namespace {
struct GateRow {
    DWORD major;
    DWORD minor;
    const wchar_t* windowsName;
    int requiredServicePack;
};

const GateRow kGateTable[] = {
    {5, 1, L"XP", 3},
    {5, 2, L"2003", 1},
};
}  // namespace

std::optional<OsRefusal> CheckOperatingSystem(const std::optional<platform::OsVersion>& version, bool wow64) {
    if (!version) return std::nullopt;
    for (const auto& row : kGateTable) {
        if (version->major != row.major || version->minor != row.minor) continue;
        if (!wow64 && version->servicePackMajor < row.requiredServicePack) {
            return OsRefusal{row.windowsName, row.requiredServicePack};
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace app
