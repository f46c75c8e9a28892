// The installer driver against Wine's real msi.dll and the signed sample packages of the build.
// Where msi.dll cannot be brought to answer something (a cancelled removal, a restart request, a
// failing user-interface switch), one call of a recording wrapper answers it instead.
#include "install/installer.h"

#include "install/msi_exception.h"
#include "install/work_error_report.h"
#include "lib/cpsutils/include/installer_exception.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "platform/file_write.h"
#include "platform/msi.h"
#include "platform/process_handles.h"
#include "sample_products.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using libminiinstaller::CException;
using libminiinstaller::CInstaller;
using libminiinstaller::MsiException;

namespace {

std::wstring Package(const wchar_t* name) { return std::wstring(kPackagesDir) + L"\\" + name; }

// Passes every call to msi.dll and writes down the ones that change the machine or search it. A
// result set in `answers` is returned instead of making the call.
class RecordingMsi : public libminiinstaller::CMsiApi {
public:
    std::vector<std::wstring> calls;
    std::map<std::wstring, UINT> answers;
    std::function<void()> beforeInstall;

    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override {
        if (auto answer = Answer(L"SetInternalUi")) return static_cast<INSTALLUILEVEL>(*answer);
        return CMsiApi::SetInternalUi(level);
    }
    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override {
        calls.push_back(L"OpenPackage");
        return CMsiApi::OpenPackage(path, handle);
    }
    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        calls.push_back(L"EnumRelatedProducts " + upgradeCode);
        return CMsiApi::EnumRelatedProducts(upgradeCode, index, productCode);
    }
    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        calls.push_back(L"ConfigureProduct " + productCode + L" " + commandLine);
        if (auto answer = Answer(L"ConfigureProduct")) return *answer;
        return CMsiApi::ConfigureProduct(productCode, level, state, commandLine);
    }
    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        calls.push_back(L"InstallProduct " + commandLine);
        if (beforeInstall) beforeInstall();
        if (auto answer = Answer(L"InstallProduct")) return *answer;
        return CMsiApi::InstallProduct(packagePath, commandLine);
    }

private:
    std::optional<UINT> Answer(const std::wstring& call) const {
        auto found = answers.find(call);
        return found == answers.end() ? std::nullopt : std::optional<UINT>(found->second);
    }
};

class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetInstallerSettings();
        wchar_t current[MAX_PATH];
        ::GetCurrentDirectoryW(MAX_PATH, current);
        scratch_ = fs::path(current) / L"installer-scratch" /
                   fs::path(::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(scratch_);
        fs::create_directories(scratch_);
    }

    void TearDown() override {
        ForgetInstallerSettings();
        RemoveSampleProducts();
        std::error_code ignored;
        fs::remove_all(scratch_, ignored);
    }

    // The driver leaves its handler installed for the rest of the process, on purpose; each test
    // starts as a fresh process would.
    static void ForgetInstallerSettings() {
        platform::SetMsiExternalUi(nullptr, 0, nullptr);
        platform::SetMsiInternalUi(INSTALLUILEVEL_DEFAULT);
    }

    // A folder for the product, as the wizard holds it: with a trailing backslash.
    std::wstring Folder(const wchar_t* name) const { return (scratch_ / name).wstring() + L"\\"; }

    void InstallQuietly(const wchar_t* package, const std::wstring& folder) {
        platform::SetMsiInternalUi(INSTALLUILEVEL_NONE);
        ASSERT_EQ(0u, platform::InstallMsiProduct(Package(package), CInstaller::BuildInstallCommandLine(folder)));
        platform::SetMsiInternalUi(INSTALLUILEVEL_DEFAULT);
    }

    void Install(CInstaller& installer, const wchar_t* package, const std::wstring& folder, bool changed,
                 bool registered) {
        const std::atomic<bool> cancelled{false};
        installer.Install(cancelled, Package(package), folder, changed, registered);
    }

    fs::path scratch_;
    RecordingMsi msi_;
};

// Opens the file like the signature check does, without checking anything: for packages that
// must reach msi.dll unsigned.
platform::UniqueFileHandle OpenOnly(const std::wstring& path) {
    return platform::UniqueFileHandle(
        platform::Service<platform::IFileWrite>().Create(path, GENERIC_READ, FILE_SHARE_READ, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL));
}

TEST_F(InstallerTest, FirstInstallationGoesToTheChosenFolderWithoutSearchingForRelatedProducts) {
    const std::wstring folder = Folder(L"First Install");
    CInstaller installer(&msi_);
    Install(installer, kV2Package, folder, false, false);

    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    EXPECT_TRUE(fs::exists(fs::path(folder) / kV2InstalledFile));
    const std::vector<std::wstring> expected{
        L"OpenPackage", L"InstallProduct SHOWSTARTPAGES=\"\" FORCEINSTALLDIR2=\"" + folder + L"\""};
    EXPECT_EQ(expected, msi_.calls);
    EXPECT_EQ(0u, platform::CloseAllMsiHandles()) << "every Windows Installer handle is closed";
}

TEST_F(InstallerTest, OlderVersionThatAllowsItIsRemovedFirst) {
    const std::wstring oldFolder = Folder(L"old");
    InstallQuietly(kV1ForceRemovePackage, oldFolder);
    ASSERT_TRUE(IsInstalled(kV1ForceRemoveProductCode));

    CInstaller installer(&msi_);
    Install(installer, kV2Package, Folder(L"new"), false, true);

    EXPECT_FALSE(IsInstalled(kV1ForceRemoveProductCode));
    EXPECT_FALSE(fs::exists(fs::path(oldFolder) / kV1InstalledFile));
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    ASSERT_EQ(4u, msi_.calls.size());
    EXPECT_EQ(std::wstring(L"EnumRelatedProducts ") + kUpgradeCode, msi_.calls[1]);
    EXPECT_EQ(std::wstring(L"ConfigureProduct ") + kV1ForceRemoveProductCode + L" FORCEREMOVE=\"1\"", msi_.calls[2]);
    EXPECT_EQ(0u, msi_.calls[3].rfind(L"InstallProduct ", 0));
    EXPECT_EQ(0u, platform::CloseAllMsiHandles());
}

TEST_F(InstallerTest, OlderVersionThatDoesNotAllowItStays) {
    InstallQuietly(kV1KeepPackage, Folder(L"old"));
    CInstaller installer(&msi_);
    Install(installer, kV2Package, Folder(L"new"), false, true);

    EXPECT_TRUE(IsInstalled(kV1KeepProductCode));
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    ASSERT_EQ(3u, msi_.calls.size());
    EXPECT_EQ(0u, msi_.calls[2].rfind(L"InstallProduct ", 0)) << "nothing removed";
}

TEST_F(InstallerTest, SameVersionInTheSameFolderIsInstalledWithoutSearch) {
    const std::wstring folder = Folder(L"same");
    InstallQuietly(kV1ForceRemovePackage, folder);
    CInstaller installer(&msi_);
    Install(installer, kV1ForceRemovePackage, folder, false, true);

    EXPECT_TRUE(IsInstalled(kV1ForceRemoveProductCode));
    ASSERT_EQ(2u, msi_.calls.size());
    EXPECT_EQ(0u, msi_.calls[1].rfind(L"InstallProduct ", 0));
}

TEST_F(InstallerTest, SameVersionMovedToAnotherFolderIsRemovedAndInstalledThere) {
    const std::wstring oldFolder = Folder(L"before");
    const std::wstring newFolder = Folder(L"after");
    InstallQuietly(kV1ForceRemovePackage, oldFolder);
    CInstaller installer(&msi_);
    Install(installer, kV1ForceRemovePackage, newFolder, true, true);

    EXPECT_TRUE(IsInstalled(kV1ForceRemoveProductCode));
    EXPECT_FALSE(fs::exists(fs::path(oldFolder) / kV1InstalledFile));
    EXPECT_TRUE(fs::exists(fs::path(newFolder) / kV1InstalledFile));
    ASSERT_EQ(4u, msi_.calls.size());
    EXPECT_EQ(0u, msi_.calls[2].rfind(L"ConfigureProduct ", 0));
}

TEST_F(InstallerTest, ResultsOfRemovalAndInstallation) {
    InstallQuietly(kV1ForceRemovePackage, Folder(L"old"));
    const struct {
        const wchar_t* call;
        UINT result;
        bool installs;  // InstallProduct is reached
        const wchar_t* failedStep;  // null: Install returns normally
    } cases[] = {
        {L"ConfigureProduct", 1602, false, nullptr},  // the user cancelled the removal
        {L"ConfigureProduct", 1605, true, nullptr},   // gone in the meantime
        {L"ConfigureProduct", 3010, true, nullptr},   // removed; a restart is due
        {L"ConfigureProduct", 1641, true, nullptr},
        {L"ConfigureProduct", 1603, false, L"Remove product"},
        {L"InstallProduct", 1602, true, nullptr},     // the user cancelled the installation
        {L"InstallProduct", 3010, true, nullptr},
        {L"InstallProduct", 1641, true, nullptr},
        {L"InstallProduct", 1620, true, L"Install product"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_wstring(c.result) + L" from " + c.call);
        ForgetInstallerSettings();
        RecordingMsi msi;
        msi.answers = {{L"ConfigureProduct", 0}, {L"InstallProduct", 0}};
        msi.answers[c.call] = c.result;
        CInstaller installer(&msi);
        try {
            Install(installer, kV2Package, Folder(L"new"), false, true);
            EXPECT_EQ(nullptr, c.failedStep);
        } catch (const MsiException& error) {
            ASSERT_NE(nullptr, c.failedStep);
            EXPECT_EQ(c.failedStep, error.step());
            EXPECT_EQ(c.result, error.code());
        }
        EXPECT_EQ(c.installs, msi.calls.back().rfind(L"InstallProduct ", 0) == 0);
    }
}

TEST_F(InstallerTest, FailingInstallationReportsCodeStepAndSystemText) {
    CInstaller installer(&msi_);
    try {
        Install(installer, kV2FailsPackage, Folder(L"fails"), false, false);
        FAIL() << "the package's custom action fails";
    } catch (const MsiException& error) {
        EXPECT_EQ(1603u, error.code());
        EXPECT_EQ(L"Install product", error.step());
        EXPECT_FALSE(error.Text().empty());
        EXPECT_EQ(cpsutils::GetSystemErrorText(1603), error.Text());

        const auto description = libminiinstaller::DescribeWorkError(std::current_exception());
        EXPECT_EQ(L"Install product: " + error.Text(), description.details);
        EXPECT_EQ(std::optional<std::wstring>(L"error_1603"), description.exitLinkPlace);
    }
    EXPECT_FALSE(IsInstalled(kV2FailsProductCode));
}

TEST_F(InstallerTest, DamagedPackageFailsToOpen) {
    CInstaller installer(&msi_, OpenOnly);
    try {
        Install(installer, kCorruptPackage, Folder(L"corrupt"), false, false);
        FAIL() << "not a package";
    } catch (const MsiException& error) {
        EXPECT_EQ(L"Open package", error.step());
        EXPECT_NE(0u, error.code());
    }
    EXPECT_EQ(std::vector<std::wstring>{L"OpenPackage"}, msi_.calls);
}

TEST_F(InstallerTest, SecondInstallationInOneProcessFindsItsOwnHandler) {
    CInstaller first(&msi_);
    Install(first, kV2Package, Folder(L"first"), false, false);

    RecordingMsi msi;
    CInstaller second(&msi);
    try {
        Install(second, kV2Package, Folder(L"second"), false, false);
        FAIL() << "the first installer's handler is still installed";
    } catch (const CException& error) {
        EXPECT_EQ(L"Set external ui", error.message());
    }
    EXPECT_EQ(std::vector<std::wstring>{L"OpenPackage"}, msi.calls) << "nothing installed the second time";
}

TEST_F(InstallerTest, RefusedUserInterfaceLevelStopsBeforeThePackageIsOpened) {
    msi_.answers[L"SetInternalUi"] = 0;
    CInstaller installer(&msi_);
    try {
        Install(installer, kV2Package, Folder(L"ui"), false, false);
        FAIL();
    } catch (const CException& error) {
        EXPECT_EQ(L"Set internal ui", error.message());
    }
    EXPECT_TRUE(msi_.calls.empty());
}

// Wine's WinVerifyTrust (measured) checks neither the trust of the signer's chain nor the digest of
// a signed package, so a tampered or untrusted package cannot be shown to be refused here; an
// unsigned one and one of another publisher can.
TEST_F(InstallerTest, PackageWithoutTheBuildsPublisherSignatureIsRefusedUnopened) {
    const struct {
        const wchar_t* package;
        HRESULT trustError;
    } cases[] = {
        {kV2UnsignedPackage, TRUST_E_NOSIGNATURE},
        {kV2OtherSignerPackage, TRUST_E_SUBJECT_NOT_TRUSTED},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        RecordingMsi msi;
        CInstaller installer(&msi);
        try {
            Install(installer, c.package, Folder(L"refused"), false, false);
            FAIL() << "refused";
        } catch (const CException& error) {
            EXPECT_EQ(L"Verify package: " + cpsutils::GetSystemErrorText(static_cast<DWORD>(c.trustError)),
                      error.message());
        }
        EXPECT_TRUE(msi.calls.empty());
    }
    EXPECT_FALSE(IsInstalled(kV2ProductCode));
}

TEST_F(InstallerTest, PackageCannotBeChangedWhileItIsInstalled) {
    const std::wstring package = Package(kV2Package);
    DWORD writeError = 0;
    msi_.beforeInstall = [&] {
        platform::UniqueFileHandle writer(platform::Service<platform::IFileWrite>().Create(
            package, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
        writeError = writer ? 0 : ::GetLastError();
    };
    CInstaller installer(&msi_);
    Install(installer, kV2Package, Folder(L"held"), false, false);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), writeError);

    platform::UniqueFileHandle writer(platform::Service<platform::IFileWrite>().Create(
        package, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(writer) << "released when the installation has returned";
}

TEST_F(InstallerTest, NoHandleOutlivesAnInstallation) {
    const auto run = [this](const wchar_t* package) {
        ForgetInstallerSettings();
        try {
            CInstaller installer;
            Install(installer, package, Folder(L"count"), false, false);
        } catch (const std::exception&) {
        }
    };
    const auto bareInstall = [this] {
        platform::SetMsiInternalUi(INSTALLUILEVEL_FULL);
        platform::InstallMsiProduct(Package(kV2Package), CInstaller::BuildInstallCommandLine(Folder(L"count")));
    };
    const auto growth = [](const std::function<void()>& action) {
        const std::size_t before = platform::CountOpenHandles();
        action();
        return static_cast<long>(platform::CountOpenHandles()) - static_cast<long>(before);
    };
    // The system's libraries keep some handles after their first use of each path (caches).
    const wchar_t* const packages[] = {kV2Package, kV2FailsPackage, kV2UnsignedPackage};
    for (const wchar_t* package : packages) run(package);
    bareInstall();

    // Wine's msi.dll keeps a few handles after every successful installation, also when it is
    // called bare (measured); a successful run is held to that, a failed one to none.
    EXPECT_EQ(growth(bareInstall), growth([&] { run(kV2Package); }));
    EXPECT_EQ(0, growth([&] { run(kV2FailsPackage); }));
    EXPECT_EQ(0, growth([&] { run(kV2UnsignedPackage); }));
    EXPECT_EQ(0u, platform::CloseAllMsiHandles());
}

}  // namespace
