#include "lib/productconfig/powerpoint_probe.h"

#include "scratch_key.h"

#include <gtest/gtest.h>

using productconfig::FindPowerPoint;
using productconfig::GetPowerPointPath;
using productconfig::OfficeKeys;
using testing_support::ScratchFolder;
using testing_support::ScratchKey;

namespace {

TEST(OfficeVersionKeyNameTest, TakesTheFirstDigitsBeforeDotZero) {
    struct Case {
        const wchar_t* subkey;
        int minimum;
        const wchar_t* expected;
    } const cases[] = {
        {L"16.0", 12, L"16.0"},
        {L"016.0", 12, L"16.0"},
        {L"Office16.0x", 12, L"16.0"},
        {L"12.0", 12, L"12.0"},
        {L"11.0", 12, L""},
        {L"16.0", 17, L""},
        {L"Common", 0, L""},
        {L"16.1", 0, L""},
        {L"8.5.0", 0, L"5.0"},  // the first place that fits
        {L"99999999999.0", 12, L"2147483647.0"},  // clamped, names no real key
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.subkey)));
        EXPECT_EQ(row.expected, productconfig::OfficeVersionKeyName(row.subkey, row.minimum));
    }
}

class PowerPointProbeTest : public ::testing::Test {
protected:
    ScratchFolder folder_{L"CorvanePowerPoint"};
    // What the probe reads without asking for the 64-bit view: the 32-bit view in the 32-bit build
    // (the program as shipped); in a 64-bit test build that is the 64-bit view, so the key needs a
    // name of its own there.
    ScratchKey office32_{HKEY_LOCAL_MACHINE, sizeof(void*) == 4 ? L"Office" : L"OfficeDefault",
                         sizeof(void*) == 4 ? platform::kRegistryView32 : platform::kRegistryView64};
    ScratchKey office64_{HKEY_LOCAL_MACHINE, L"Office", platform::kRegistryView64};
    // The same path names a different key in each view.
    OfficeKeys keys_{HKEY_LOCAL_MACHINE, office32_.Path() + L"\\"};

    // Registers PowerPoint below `version` with the install root `path`.
    static void Register(const ScratchKey& office, const std::wstring& version, const std::wstring& path) {
        office.SetText(version + L"\\PowerPoint\\InstallRoot", L"Path", path);
    }
    // A folder holding PowerPnt.exe, without trailing backslash.
    std::wstring Installed(const std::wstring& name) const {
        folder_.CreateFile(name + L"\\PowerPnt.exe");
        return folder_.Path() + L"\\" + name;
    }
};

TEST_F(PowerPointProbeTest, FindsTheFirstVersionAtLeastTheMinimum) {
    Register(office32_, L"11.0", Installed(L"Office11") + L"\\");
    office32_.CreateSubkey(L"Common");
    Register(office32_, L"16.0", Installed(L"Office16"));  // a backslash is added before the file name

    EXPECT_EQ(folder_.Path() + L"\\Office16\\PowerPnt.exe", FindPowerPoint(keys_, 12, false));
    EXPECT_EQ(folder_.Path() + L"\\Office11\\PowerPnt.exe", FindPowerPoint(keys_, 11, false));
    EXPECT_EQ(L"", FindPowerPoint(keys_, 17, false));
}

TEST_F(PowerPointProbeTest, GoesOnWhenTheFileIsMissing) {
    Register(office32_, L"15.0", folder_.Path() + L"\\NotInstalled");
    Register(office32_, L"16.0", Installed(L"Office16") + L"/");  // no backslash after a slash
    EXPECT_EQ(L"", GetPowerPointPath(keys_, L"15.0", false));
    EXPECT_EQ(folder_.Path() + L"\\Office16/PowerPnt.exe", FindPowerPoint(keys_, 12, false));
}

TEST_F(PowerPointProbeTest, EmptyOrMissingPathGivesNothing) {
    Register(office32_, L"14.0", L"");
    office32_.CreateSubkey(L"13.0\\PowerPoint\\InstallRoot");
    EXPECT_EQ(L"", GetPowerPointPath(keys_, L"14.0", false));
    EXPECT_EQ(L"", GetPowerPointPath(keys_, L"13.0", false));
    EXPECT_EQ(L"", GetPowerPointPath(keys_, L"12.0", false));
    EXPECT_EQ(L"", FindPowerPoint(keys_, 0, false));
    EXPECT_EQ(L"", FindPowerPoint(OfficeKeys{HKEY_LOCAL_MACHINE, office32_.Path() + L"\\Missing\\"}, 0, false));
}

TEST_F(PowerPointProbeTest, ReadsTheAskedRegistryView) {
    if (sizeof(void*) != 4) GTEST_SKIP() << "a 64-bit build reads the 64-bit view either way";
    Register(office64_, L"16.0", Installed(L"Office64"));
    Register(office32_, L"15.0", Installed(L"Office32"));
    EXPECT_EQ(folder_.Path() + L"\\Office64\\PowerPnt.exe", FindPowerPoint(keys_, 16, true));
    EXPECT_EQ(L"", FindPowerPoint(keys_, 16, false));
    EXPECT_EQ(folder_.Path() + L"\\Office32\\PowerPnt.exe", FindPowerPoint(keys_, 12, false));
}

TEST(PowerPointOnThisMachineTest, NoneInstalledInTheTestPrefix) {
    EXPECT_EQ(L"", FindPowerPoint(11, false));
    EXPECT_EQ(L"", FindPowerPoint(11, true));
}

}  // namespace
