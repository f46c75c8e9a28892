#include "app/os_gate.h"

#include <gtest/gtest.h>

namespace {
class FakeVersion : public platform::IOsVersionSource {
public:
    FakeVersion(bool available, DWORD major, DWORD minor, WORD servicePack, bool wow64)
        : available_(available), major_(major), minor_(minor), servicePack_(servicePack), wow64_(wow64) {}
    bool GetVersion(platform::OsVersion& version) const override {
        if (!available_) return false;
        version.major = major_;
        version.minor = minor_;
        version.servicePackMajor = servicePack_;
        return true;
    }
    bool IsWow64() const override { return wow64_; }

private:
    bool available_;
    DWORD major_, minor_;
    WORD servicePack_;
    bool wow64_;
};

struct GateCase {
    const char* name;
    FakeVersion version;
    const wchar_t* refusedName;  // null: passes
    int servicePack;
};

const GateCase kCases[] = {
    {"XP SP2 refused", {true, 5, 1, 2, false}, L"XP", 3},
    {"XP without SP refused", {true, 5, 1, 0, false}, L"XP", 3},
    {"XP SP3 passes", {true, 5, 1, 3, false}, nullptr, 0},
    {"XP SP2 under WOW64 passes", {true, 5, 1, 2, true}, nullptr, 0},
    {"2003 without SP refused", {true, 5, 2, 0, false}, L"2003", 1},
    {"2003 SP1 passes", {true, 5, 2, 1, false}, nullptr, 0},
    {"XP x64 (5.2 under WOW64) without SP passes", {true, 5, 2, 0, true}, nullptr, 0},
    {"2000 passes", {true, 5, 0, 0, false}, nullptr, 0},
    {"Vista passes", {true, 6, 0, 0, false}, nullptr, 0},
    {"Windows 10 passes", {true, 10, 0, 0, false}, nullptr, 0},
    {"failed version query passes", {false, 5, 1, 0, false}, nullptr, 0},
};
}  // namespace

TEST(OsGate, RefusesOnlyOldServicePacksOutsideWow64) {
    for (const auto& c : kCases) {
        const auto refusal = app::CheckOperatingSystem(c.version);
        if (!c.refusedName) {
            EXPECT_FALSE(refusal.has_value()) << c.name;
            continue;
        }
        ASSERT_TRUE(refusal.has_value()) << c.name;
        EXPECT_EQ(c.refusedName, refusal->windowsName) << c.name;
        EXPECT_EQ(c.servicePack, refusal->requiredServicePack) << c.name;
    }
}

TEST(OsGate, RealSourceReportsTheWow64OfThisPrefix) {
    // The build's prefix is 64-bit Windows: a 32-bit build runs under WOW64, a 64-bit one does not.
    platform::OsVersionSource source;
    EXPECT_EQ(sizeof(void*) == 4, source.IsWow64());
    platform::OsVersion version;
    ASSERT_TRUE(source.GetVersion(version));
    EXPECT_GE(version.major, 5u);
}
