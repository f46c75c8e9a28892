#include "lib/productconfig/powerpoint_probe.h"

#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>

#include <vector>

using productconfig::FindPowerPoint;
using productconfig::GetPowerPointPath;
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

// The machine's Office key is a scratch key of the test in each registry view, and the registry is
// seen as the shipped 32-bit program sees it: without a view flag, the 32-bit view.
class PowerPointProbeTest : public ::testing::Test {
protected:
    PowerPointProbeTest() {
        registry_.ViewAs32BitProgram();
        registry_.Add(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Office", HKEY_LOCAL_MACHINE, office32_.Path());
    }

    ScratchFolder folder_{L"CorvanePowerPoint"};
    // The same path names a different key in each view.
    ScratchKey office32_{HKEY_LOCAL_MACHINE, L"Office", KEY_WOW64_32KEY};
    ScratchKey office64_{HKEY_LOCAL_MACHINE, L"Office", KEY_WOW64_64KEY};
    testing_support::RegistryRedirect registry_;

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

    EXPECT_EQ(folder_.Path() + L"\\Office16\\PowerPnt.exe", FindPowerPoint(12, false));
    EXPECT_EQ(folder_.Path() + L"\\Office11\\PowerPnt.exe", FindPowerPoint(11, false));
    EXPECT_EQ(L"", FindPowerPoint(17, false));
}

TEST_F(PowerPointProbeTest, GoesOnWhenTheFileIsMissing) {
    Register(office32_, L"15.0", folder_.Path() + L"\\NotInstalled");
    Register(office32_, L"16.0", Installed(L"Office16") + L"/");  // no backslash after a slash
    EXPECT_EQ(L"", GetPowerPointPath(L"15.0", false));
    EXPECT_EQ(folder_.Path() + L"\\Office16/PowerPnt.exe", FindPowerPoint(12, false));
}

TEST_F(PowerPointProbeTest, EmptyOrMissingPathGivesNothing) {
    Register(office32_, L"14.0", L"");
    office32_.CreateSubkey(L"13.0\\PowerPoint\\InstallRoot");
    EXPECT_EQ(L"", GetPowerPointPath(L"14.0", false));
    EXPECT_EQ(L"", GetPowerPointPath(L"13.0", false));
    EXPECT_EQ(L"", GetPowerPointPath(L"12.0", false));
    EXPECT_EQ(L"", FindPowerPoint(0, false));
}

TEST_F(PowerPointProbeTest, ReadsTheAskedRegistryView) {
    Register(office64_, L"16.0", Installed(L"Office64"));
    Register(office32_, L"15.0", Installed(L"Office32"));

    EXPECT_EQ(folder_.Path() + L"\\Office32\\PowerPnt.exe", FindPowerPoint(12, false));
    EXPECT_EQ(L"", FindPowerPoint(16, false));
    // The 32-bit search names no view, so that the 32-bit program reads its own.
    const std::vector<REGSAM> search32 = registry_.AccessAsked();
    ASSERT_FALSE(search32.empty());
    for (const REGSAM access : search32) EXPECT_EQ(static_cast<REGSAM>(KEY_READ), access);

    EXPECT_EQ(folder_.Path() + L"\\Office64\\PowerPnt.exe", FindPowerPoint(16, true));
    EXPECT_EQ(L"", GetPowerPointPath(L"15.0", true));
    const std::vector<REGSAM>& all = registry_.AccessAsked();
    const std::vector<REGSAM> search64(all.begin() + static_cast<std::ptrdiff_t>(search32.size()), all.end());
    ASSERT_FALSE(search64.empty());
    for (const REGSAM access : search64) EXPECT_EQ(static_cast<REGSAM>(KEY_READ | KEY_WOW64_64KEY), access);
}

TEST(PowerPointOnThisMachineTest, NoneInstalledInTheTestPrefix) {
    EXPECT_EQ(L"", FindPowerPoint(11, false));
    EXPECT_EQ(L"", FindPowerPoint(11, true));
}

}  // namespace
