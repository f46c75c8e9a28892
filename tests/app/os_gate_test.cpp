#include "app/os_gate.h"

#include "support/fakes/os_version.h"

#include <gtest/gtest.h>

namespace {

platform::OsVersion Version(DWORD major, DWORD minor, WORD servicePack) {
    return MakeOsVersion(major, minor, 0, L"", servicePack);
}

struct GateCase {
    const char* name;
    std::optional<platform::OsVersion> version;
    bool wow64;
    const wchar_t* refusedName;  // null: passes
    int servicePack;
};

const GateCase kCases[] = {
    {"XP SP2 refused", Version(5, 1, 2), false, L"XP", 3},
    {"XP without SP refused", Version(5, 1, 0), false, L"XP", 3},
    {"XP SP3 passes", Version(5, 1, 3), false, nullptr, 0},
    {"XP SP2 under WOW64 passes", Version(5, 1, 2), true, nullptr, 0},
    {"2003 without SP refused", Version(5, 2, 0), false, L"2003", 1},
    {"2003 SP1 passes", Version(5, 2, 1), false, nullptr, 0},
    {"XP x64 (5.2 under WOW64) without SP passes", Version(5, 2, 0), true, nullptr, 0},
    {"2000 passes", Version(5, 0, 0), false, nullptr, 0},
    {"Vista passes", Version(6, 0, 0), false, nullptr, 0},
    {"Windows 10 passes", Version(10, 0, 0), false, nullptr, 0},
    {"failed version query passes", std::nullopt, false, nullptr, 0},
};

}  // namespace

TEST(OsGate, RefusesOnlyOldServicePacksOutsideWow64) {
    for (const auto& c : kCases) {
        const auto refusal = app::CheckOperatingSystem(c.version, c.wow64);
        if (!c.refusedName) {
            EXPECT_FALSE(refusal.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(c.refusedName, refusal->windowsName) << c.name;
        EXPECT_EQ(c.servicePack, refusal->requiredServicePack) << c.name;
    }
}
