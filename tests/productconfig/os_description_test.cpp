#include "lib/productconfig/os_description.h"
#include "lib/productconfig/system_probes.h"
#include "platform/os_version.h"

#include "platform/service.h"
#include "support/fakes/os_version.h"
#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>

using productconfig::OsInfo;

namespace {

void ExpectOsInfo(const std::optional<OsInfo>& actual, const std::wstring& name, const std::wstring& servicePack,
                  const std::wstring& fullVersion) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_EQ(name, actual->name);
    EXPECT_EQ(servicePack, actual->servicePack);
    EXPECT_EQ(fullVersion, actual->fullVersion);
}

constexpr wchar_t kWindowsVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";

// The machine's version key is a scratch key of the test.
class FakeVersionKey {
public:
    explicit FakeVersionKey(const wchar_t* name = L"OsInfo") : key_(HKEY_CURRENT_USER, name) {
        registry_.Add(HKEY_LOCAL_MACHINE, kWindowsVersionKey, key_.Root(), key_.Path());
    }
    const testing_support::ScratchKey& Key() const { return key_; }

private:
    testing_support::ScratchKey key_;
    testing_support::RegistryRedirect registry_;
};

class OsInfoFromRegistryTest : public ::testing::Test {
protected:
    FakeVersionKey version_;
    const testing_support::ScratchKey& scratch_ = version_.Key();

    std::optional<OsInfo> Read() const { return productconfig::ReadOsInfoFromRegistry(); }
};

TEST_F(OsInfoFromRegistryTest, TakesTheVersionNumbersWhenBothArePresent) {
    scratch_.SetDword(L"", L"CurrentMajorVersionNumber", 10);
    scratch_.SetDword(L"", L"CurrentMinorVersionNumber", 0);
    scratch_.SetText(L"", L"CurrentVersion", L"6.3");
    scratch_.SetText(L"", L"CurrentBuild", L"19045");
    scratch_.SetText(L"", L"ProductName", L"Windows 10 Pro");
    ExpectOsInfo(Read(), L"Windows 10 Pro", L"", L"10.0.19045");
}

TEST_F(OsInfoFromRegistryTest, FallsBackToCurrentVersionAndReadsTheServicePack) {
    scratch_.SetDword(L"", L"CurrentMajorVersionNumber", 10);  // the minor number is missing
    scratch_.SetText(L"", L"CurrentVersion", L"6.1");
    scratch_.SetText(L"", L"CurrentBuild", L"7601");
    scratch_.SetText(L"", L"ProductName", L"Windows 7 Ultimate");
    scratch_.SetText(L"", L"CSDVersion", L"Service Pack 1");
    ExpectOsInfo(Read(), L"Windows 7 Ultimate", L"Service Pack 1", L"6.1.7601");
}

TEST_F(OsInfoFromRegistryTest, YieldsNothingForBadOrIncompleteValues) {
    struct Case {
        const char* name;
        const wchar_t* majorText;  // null: written as the DWORD 10
        const wchar_t* build;      // null: missing
        const wchar_t* product;
    } const cases[] = {
        {"major not hexadecimal", L"ten", L"19045", L"Windows"},
        {"major with characters left over", L"a.0", L"19045", L"Windows"},
        {"major at the clamped end", L"80000000", L"19045", L"Windows"},
        {"build missing", nullptr, nullptr, L"Windows"},
        {"product name missing", nullptr, L"19045", nullptr},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const FakeVersionKey version(L"OsInfoCase");
        const testing_support::ScratchKey& key = version.Key();
        if (row.majorText)
            key.SetText(L"", L"CurrentMajorVersionNumber", row.majorText);
        else
            key.SetDword(L"", L"CurrentMajorVersionNumber", 10);
        key.SetDword(L"", L"CurrentMinorVersionNumber", 0);
        if (row.build) key.SetText(L"", L"CurrentBuild", row.build);
        if (row.product) key.SetText(L"", L"ProductName", row.product);
        EXPECT_FALSE(productconfig::ReadOsInfoFromRegistry().has_value());
    }
}

TEST(OsInfoFromRegistryMissingKeyTest, YieldsNothing) {
    testing_support::RegistryRedirect registry;
    registry.Add(HKEY_LOCAL_MACHINE, kWindowsVersionKey, HKEY_CURRENT_USER, L"Software\\CorvaneTests\\NoSuchKey");
    EXPECT_FALSE(productconfig::ReadOsInfoFromRegistry().has_value());
}

TEST(OsInfoFromFileVersionTest, ReadsTheProductVersionOfTheFile) {
    const std::wstring folder = testing_support::TestProgramFolder();
    // Product version 6.1.7601.17514: the third number is the low word of the lower half.
    ExpectOsInfo(productconfig::ReadOsInfoFromFileVersion(folder + L"\\version_fixture.dll"), L"Windows 7", L"",
                 L"6.1.17514");
    EXPECT_FALSE(productconfig::ReadOsInfoFromFileVersion(folder + L"\\no_version_fixture.dll"));
    EXPECT_FALSE(productconfig::ReadOsInfoFromFileVersion(folder + L"\\missing.dll"));
}

TEST(OsInfoFromFileVersionTest, SystemUser32HasAVersion) {
    const auto info = productconfig::ReadOsInfoFromUser32();
    ASSERT_TRUE(info.has_value());
    EXPECT_FALSE(info->fullVersion.empty());
}

TEST(OsInfoFromVersionApiTest, NamesTheVersionFromTheTable) {
    struct Case {
        std::optional<platform::OsVersion> version;
        const wchar_t* name;
        const wchar_t* servicePack;
        const wchar_t* fullVersion;
    } const cases[] = {
        {MakeOsVersion(4, 0, 950, L""), L"Windows 95", L"", L"4.0.950"},  // the first of the two 4.0 rows
        {MakeOsVersion(5, 1, 2600, L"Service Pack 3"), L"Windows XP", L"Service Pack 3", L"5.1.2600"},
        {MakeOsVersion(6, 3, 9600, L""), L"Windows 8.1", L"", L"6.3.9600"},
        {MakeOsVersion(10, 0, 19045, L""), L"Windows 10", L"", L"10.0.19045"},
        {MakeOsVersion(11, 0, 1, L""), L"<Unrecognized OS version>", L"", L"11.0.1"},
        {std::nullopt, L"<Unrecognized OS version>", L"", L"0.0.0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.fullVersion)));
        FakeOsVersion os(row.version, false);
        const platform::ReplaceServiceForTesting<platform::IOsVersion> installed(os);
        ExpectOsInfo(productconfig::ReadOsInfoFromVersionApi(), row.name, row.servicePack, row.fullVersion);
    }
    EXPECT_EQ(L"Windows", productconfig::LookUpOsName(6, 4, L"Windows"));
}

TEST(OsDescriptionTest, TakesTheFirstSourceThatYieldsAndTheWow64Answer) {
    FakeOsVersion os(MakeOsVersion(6, 1, 7601, L""), true);
    const platform::ReplaceServiceForTesting<platform::IOsVersion> installed(os);
    {
        FakeVersionKey version;
        version.Key().SetDword(L"", L"CurrentMajorVersionNumber", 10);
        version.Key().SetDword(L"", L"CurrentMinorVersionNumber", 0);
        version.Key().SetText(L"", L"CurrentBuild", L"19045");
        version.Key().SetText(L"", L"ProductName", L"Windows 10 Pro");
        EXPECT_EQ(L"Windows 10 Pro  64-bit [Version: 10.0.19045]", productconfig::GetOsDescription());
    }
    // Without the registry's values the description is that of user32.dll, whose version every
    // Windows has.
    const FakeVersionKey emptyKey;
    const std::optional<OsInfo> user32 = productconfig::ReadOsInfoFromUser32();
    ASSERT_TRUE(user32.has_value());
    EXPECT_EQ(user32->name + L"  64-bit [Version: " + user32->fullVersion + L"]", productconfig::GetOsDescription());

    FakeOsVersion not64(std::nullopt, false);
    const platform::ReplaceServiceForTesting<platform::IOsVersion> installedNot64(not64);
    EXPECT_EQ(user32->name + L"  32-bit [Version: " + user32->fullVersion + L"]", productconfig::GetOsDescription());
    FakeOsVersion unknown(std::nullopt, std::nullopt);  // the system type cannot be told: its place stays empty
    const platform::ReplaceServiceForTesting<platform::IOsVersion> installedUnknown(unknown);
    EXPECT_EQ(user32->name + L"   [Version: " + user32->fullVersion + L"]", productconfig::GetOsDescription());
}

TEST(OsDescriptionTest, DescribesThisSystem) {
    // The test prefix is 64-bit Windows; the system type is told by WOW64, which only a 32-bit
    // build runs under.
    const bool is32BitBuild = sizeof(void*) == 4;
    EXPECT_EQ(is32BitBuild, productconfig::IsWow64());
    const std::wstring description = productconfig::GetOsDescription();
    EXPECT_NE(std::wstring::npos, description.find(is32BitBuild ? L" 64-bit [Version: " : L" 32-bit [Version: "))
        << ::testing::PrintToString(description);
    EXPECT_EQ(L']', description.back());
}

}  // namespace
