#include "lib/productconfig/os_description.h"
#include "lib/productconfig/system_probes.h"

#include "scratch_key.h"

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

class OsInfoFromRegistryTest : public ::testing::Test {
protected:
    testing_support::ScratchKey scratch_{HKEY_CURRENT_USER, L"OsInfo"};

    std::optional<OsInfo> Read() const { return productconfig::ReadOsInfoFromRegistry(scratch_.Root(), scratch_.Path()); }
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
        testing_support::ScratchKey key(HKEY_CURRENT_USER, L"OsInfoCase");
        if (row.majorText)
            key.SetText(L"", L"CurrentMajorVersionNumber", row.majorText);
        else
            key.SetDword(L"", L"CurrentMajorVersionNumber", 10);
        key.SetDword(L"", L"CurrentMinorVersionNumber", 0);
        if (row.build) key.SetText(L"", L"CurrentBuild", row.build);
        if (row.product) key.SetText(L"", L"ProductName", row.product);
        EXPECT_FALSE(productconfig::ReadOsInfoFromRegistry(key.Root(), key.Path()).has_value());
    }
    EXPECT_FALSE(productconfig::ReadOsInfoFromRegistry(HKEY_CURRENT_USER, scratch_.Path() + L"\\Missing"));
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

class FakeVersion : public platform::IOsVersionSource {
public:
    FakeVersion(bool ok, DWORD major, DWORD minor, DWORD build, std::wstring servicePack)
        : ok_(ok), major_(major), minor_(minor), build_(build), servicePack_(std::move(servicePack)) {}
    bool GetVersion(platform::OsVersion& version) const override {
        if (!ok_) return false;
        version.major = major_;
        version.minor = minor_;
        version.build = build_;
        version.servicePackText = servicePack_;
        return true;
    }
    bool IsWow64() const override { return false; }

private:
    bool ok_;
    DWORD major_, minor_, build_;
    std::wstring servicePack_;
};

TEST(OsInfoFromVersionApiTest, NamesTheVersionFromTheTable) {
    struct Case {
        FakeVersion source;
        const wchar_t* name;
        const wchar_t* servicePack;
        const wchar_t* fullVersion;
    } const cases[] = {
        {{true, 4, 0, 950, L""}, L"Windows 95", L"", L"4.0.950"},  // the first of the two 4.0 rows
        {{true, 5, 1, 2600, L"Service Pack 3"}, L"Windows XP", L"Service Pack 3", L"5.1.2600"},
        {{true, 6, 3, 9600, L""}, L"Windows 8.1", L"", L"6.3.9600"},
        {{true, 10, 0, 19045, L""}, L"Windows 10", L"", L"10.0.19045"},
        {{true, 11, 0, 1, L""}, L"<Unrecognized OS version>", L"", L"11.0.1"},
        {{false, 6, 1, 7601, L"ignored"}, L"<Unrecognized OS version>", L"", L"0.0.0"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(::testing::PrintToString(std::wstring(row.fullVersion)));
        const OsInfo info = productconfig::ReadOsInfoFromVersionApi(row.source);
        ExpectOsInfo(info, row.name, row.servicePack, row.fullVersion);
    }
    EXPECT_EQ(L"Windows", productconfig::LookUpOsName(6, 4, L"Windows"));
}

class FakeSources : public productconfig::IOsDescriptionSources {
public:
    std::optional<OsInfo> registry;
    std::optional<OsInfo> user32;
    OsInfo versionApi{L"Api OS", L"Api SP", L"1.2.3"};
    std::optional<bool> wow64 = true;

    std::optional<OsInfo> FromRegistry() const override { return registry; }
    std::optional<OsInfo> FromUser32() const override { return user32; }
    OsInfo FromVersionApi() const override { return versionApi; }
    std::optional<bool> IsWow64Process() const override { return wow64; }
};

TEST(OsDescriptionTest, TakesTheFirstSourceThatYields) {
    FakeSources sources;
    sources.registry = OsInfo{L"Windows 10 Pro", L"", L"10.0.19045"};
    sources.user32 = OsInfo{L"Windows 7", L"", L"6.1.17514"};
    EXPECT_EQ(L"Windows 10 Pro  64-bit [Version: 10.0.19045]", productconfig::GetOsDescription(sources));

    sources.registry.reset();
    sources.wow64 = false;
    EXPECT_EQ(L"Windows 7  32-bit [Version: 6.1.17514]", productconfig::GetOsDescription(sources));

    sources.user32.reset();
    sources.wow64.reset();  // the system type cannot be told: its place stays empty
    EXPECT_EQ(L"Api OS Api SP  [Version: 1.2.3]", productconfig::GetOsDescription(sources));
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
