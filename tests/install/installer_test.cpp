// The installer driver against Wine's real msi.dll and the signed sample packages of the build,
// run as the download page runs it (Start, then Wait), with the package where the program keeps
// the downloaded one: in the run's temporary folder. A fake Windows Installer service passes every
// call on to msi.dll and writes down what the driver asked; where msi.dll cannot be brought to
// answer something (a cancelled removal, a restart already started, a failing user-interface
// switch), it answers that one call itself.
#include "install/installer.h"

#include "install/msi_exception.h"
#include "install/package_product.h"
#include "install/temp_folder.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/trust.h"
#include "forwarding_msi.h"
#include "support/process_handles.h"
#include "wizard/work_error_report.h"
#include "sample_products.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using libminiinstaller::CException;
using libminiinstaller::CInstaller;
using libminiinstaller::MsiException;
using libminiinstaller::TempFolder;

namespace {

platform::IMsi& RealMsi() { return platform::RealService<platform::IMsi>(); }

// Writes down the calls that change the machine or search it, the user-interface level msi.dll
// held when each came, and the handles left open. A result set in `answers` is returned instead of
// making the call.
class RecordingMsi : public ForwardingMsi {
public:
    std::vector<std::wstring> calls;
    std::map<std::wstring, UINT> answers;
    std::map<std::wstring, UINT> results;
    std::map<std::wstring, INSTALLUILEVEL> levels;
    std::set<MSIHANDLE> openHandles;
    std::function<void()> beforeInstall;

    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override {
        if (auto answer = Answer(L"SetInternalUi")) return static_cast<INSTALLUILEVEL>(*answer);
        return ForwardingMsi::SetInternalUi(level);
    }
    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override {
        calls.push_back(L"OpenPackage");
        const UINT result = ForwardingMsi::OpenPackage(path, handle);
        return Opened(result, *handle);
    }
    UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) override {
        const UINT result = ForwardingMsi::OpenProduct(productCode, handle);
        return Opened(result, *handle);
    }
    UINT CloseHandle(MSIHANDLE handle) override {
        openHandles.erase(handle);
        return ForwardingMsi::CloseHandle(handle);
    }
    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        calls.push_back(L"EnumRelatedProducts " + upgradeCode);
        return ForwardingMsi::EnumRelatedProducts(upgradeCode, index, productCode);
    }
    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        calls.push_back(L"ConfigureProduct " + productCode + L" " + commandLine);
        levels[L"ConfigureProduct"] = CurrentLevel();
        if (auto answer = Answer(L"ConfigureProduct")) return *answer;
        return results[L"ConfigureProduct"] = ForwardingMsi::ConfigureProduct(productCode, level, state, commandLine);
    }
    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        calls.push_back(L"InstallProduct " + commandLine);
        levels[L"InstallProduct"] = CurrentLevel();
        if (beforeInstall) beforeInstall();
        if (auto answer = Answer(L"InstallProduct")) return *answer;
        return results[L"InstallProduct"] = ForwardingMsi::InstallProduct(packagePath, commandLine);
    }

private:
    std::optional<UINT> Answer(const std::wstring& call) const {
        auto found = answers.find(call);
        return found == answers.end() ? std::nullopt : std::optional<UINT>(found->second);
    }
    UINT Opened(UINT result, MSIHANDLE handle) {
        if (result == ERROR_SUCCESS) openHandles.insert(handle);
        return result;
    }
};

// Says of every file that the build's publisher signed it: for a package that must reach msi.dll
// although it is no signed package at all.
class TrustingEverything : public platform::ITrust {
public:
    platform::EmbeddedSignature VerifyEmbeddedSignature(HANDLE, const std::wstring&) override {
        return {0, CORVANE_PUBLISHER_NAME};
    }
};

class InstallerTest : public ::testing::Test {
protected:
    void SetUp() override {
        ForgetInstallerSettings();
        run_.emplace(libminiinstaller::CreateFreshTempFolderPath());
    }

    void TearDown() override {
        ForgetInstallerSettings();
        RemoveSampleProducts();
    }

    // The driver leaves its handler installed for the rest of the process, on purpose; each test
    // starts as a fresh process would.
    static void ForgetInstallerSettings() {
        RealMsi().SetExternalUi(nullptr, 0, nullptr);
        RealMsi().SetInternalUi(INSTALLUILEVEL_DEFAULT);
    }

    // A copy of the build's package in the run's temporary folder, where the downloader puts it.
    std::wstring Package(const wchar_t* name) const {
        const fs::path copy = fs::path(run_->path()) / name;
        if (!fs::exists(copy)) fs::copy_file(fs::path(kPackagesDir) / name, copy);
        return copy.wstring();
    }

    // A folder for the product, as the wizard holds it: with a trailing backslash.
    std::wstring Folder(const wchar_t* name) const {
        return (fs::path(run_->path()) / L"product" / name).wstring() + L"\\";
    }

    void InstallQuietly(const wchar_t* package, const std::wstring& folder) {
        RealMsi().SetInternalUi(INSTALLUILEVEL_NONE);
        ASSERT_EQ(0u, RealMsi().InstallProduct(Package(package), CInstaller::BuildInstallCommandLine(folder)));
        RealMsi().SetInternalUi(INSTALLUILEVEL_DEFAULT);
    }

    // Runs the driver as the download page does; rethrows its failure. No owner window: only the
    // dialog tests look at one.
    void Install(const std::wstring& packagePath, const std::wstring& folder, bool changed, bool registered) {
        CInstaller installer;
        libminiinstaller::InstallRequest request;
        request.packagePath = packagePath;
        request.productName = kProductName;
        request.installDir = folder;
        request.installDirChanged = changed;
        request.installDirRegistered = registered;
        installer.Start(request);
        installer.Wait();
        installed_ = installer.Installed();
    }
    void Install(const wchar_t* package, const std::wstring& folder, bool changed, bool registered) {
        Install(Package(package), folder, changed, registered);
    }

    std::optional<TempFolder> run_;
    bool installed_ = false;  // what the last Install reported
    RecordingMsi msi_;
    platform::ReplaceServiceForTesting<platform::IMsi> useRecordingMsi_{msi_};
};

TEST_F(InstallerTest, FirstInstallationGoesToTheChosenFolderWithoutSearchingForRelatedProducts) {
    const std::wstring folder = Folder(L"First Install");
    Install(kV2Package, folder, false, false);

    EXPECT_TRUE(installed_);
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    EXPECT_TRUE(fs::exists(fs::path(folder) / kV2InstalledFile));
    const std::vector<std::wstring> expected{
        L"OpenPackage", L"InstallProduct SHOWSTARTPAGES=\"\" FORCEINSTALLDIR2=\"" + folder + L"\""};
    EXPECT_EQ(expected, msi_.calls);
    EXPECT_TRUE(msi_.openHandles.empty()) << "every Windows Installer handle is closed";
}

TEST_F(InstallerTest, OlderVersionThatAllowsItIsRemovedFirstBothWithTheFullUserInterface) {
    const std::wstring oldFolder = Folder(L"old");
    InstallQuietly(kV1ForceRemovePackage, oldFolder);
    ASSERT_TRUE(IsInstalled(kV1ForceRemoveProductCode));

    Install(kV2Package, Folder(L"new"), false, true);

    EXPECT_FALSE(IsInstalled(kV1ForceRemoveProductCode));
    EXPECT_FALSE(fs::exists(fs::path(oldFolder) / kV1InstalledFile));
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    ASSERT_EQ(4u, msi_.calls.size());
    EXPECT_EQ(std::wstring(L"EnumRelatedProducts ") + kUpgradeCode, msi_.calls[1]);
    EXPECT_EQ(std::wstring(L"ConfigureProduct ") + kV1ForceRemoveProductCode + L" FORCEREMOVE=\"1\"", msi_.calls[2]);
    EXPECT_EQ(0u, msi_.calls[3].rfind(L"InstallProduct ", 0));
    // The user sees the older product go and may cancel it, and then the package's own dialogs.
    const std::map<std::wstring, INSTALLUILEVEL> full{{L"ConfigureProduct", INSTALLUILEVEL_FULL},
                                                      {L"InstallProduct", INSTALLUILEVEL_FULL}};
    EXPECT_EQ(full, msi_.levels);
    EXPECT_TRUE(msi_.openHandles.empty());
}

TEST_F(InstallerTest, OlderVersionThatDoesNotAllowItStays) {
    InstallQuietly(kV1KeepPackage, Folder(L"old"));
    Install(kV2Package, Folder(L"new"), false, true);

    EXPECT_TRUE(IsInstalled(kV1KeepProductCode));
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    ASSERT_EQ(3u, msi_.calls.size());
    EXPECT_EQ(0u, msi_.calls[2].rfind(L"InstallProduct ", 0)) << "nothing removed";
}

TEST_F(InstallerTest, SameVersionInTheSameFolderIsInstalledWithoutSearch) {
    const std::wstring folder = Folder(L"same");
    InstallQuietly(kV1ForceRemovePackage, folder);
    Install(kV1ForceRemovePackage, folder, false, true);

    EXPECT_TRUE(IsInstalled(kV1ForceRemoveProductCode));
    ASSERT_EQ(2u, msi_.calls.size());
    EXPECT_EQ(0u, msi_.calls[1].rfind(L"InstallProduct ", 0));
}

TEST_F(InstallerTest, SameVersionMovedToAnotherFolderIsRemovedAndInstalledThere) {
    const std::wstring oldFolder = Folder(L"before");
    const std::wstring newFolder = Folder(L"after");
    InstallQuietly(kV1ForceRemovePackage, oldFolder);
    Install(kV1ForceRemovePackage, newFolder, true, true);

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
        const wchar_t* failedStep;  // null: the installation returns normally
        bool installed;  // what a normal return reports
    } cases[] = {
        {L"ConfigureProduct", 1602, false, nullptr, false},  // the user cancelled the removal
        {L"ConfigureProduct", 1605, true, nullptr, true},    // gone in the meantime
        {L"ConfigureProduct", 3010, true, nullptr, true},    // removed; a restart is due
        {L"ConfigureProduct", 1641, true, nullptr, true},
        {L"ConfigureProduct", 1603, false, L"Remove product", false},
        {L"InstallProduct", 1602, true, nullptr, false},     // the user cancelled the installation
        {L"InstallProduct", 1641, true, nullptr, true},
        {L"InstallProduct", 1620, true, L"Install product", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_wstring(c.result) + L" from " + c.call);
        ForgetInstallerSettings();
        RecordingMsi msi;
        msi.answers = {{L"ConfigureProduct", 0}, {L"InstallProduct", 0}};
        msi.answers[c.call] = c.result;
        const platform::ReplaceServiceForTesting<platform::IMsi> answering(msi);
        try {
            Install(kV2Package, Folder(L"new"), false, true);
            EXPECT_EQ(nullptr, c.failedStep);
            EXPECT_EQ(c.installed, installed_);
        } catch (const MsiException& error) {
            ASSERT_NE(nullptr, c.failedStep);
            EXPECT_EQ(c.failedStep, error.step());
            EXPECT_EQ(c.result, error.code());
        }
        EXPECT_EQ(c.installs, msi.calls.back().rfind(L"InstallProduct ", 0) == 0);
    }
}

// ScheduleReboot makes Wine's msi.dll answer 3010: the product is installed, a restart is due.
TEST_F(InstallerTest, PackageThatAsksForARestartIsInstalledWithoutError) {
    Install(kV2RebootPackage, Folder(L"reboot"), false, false);
    EXPECT_EQ(static_cast<UINT>(ERROR_SUCCESS_REBOOT_REQUIRED), msi_.results[L"InstallProduct"]);
    EXPECT_TRUE(IsInstalled(kV2RebootProductCode));
}

TEST_F(InstallerTest, FailingInstallationReportsCodeStepAndSystemText) {
    try {
        Install(kV2FailsPackage, Folder(L"fails"), false, false);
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
    TrustingEverything trust;
    const platform::ReplaceServiceForTesting<platform::ITrust> trusting(trust);
    try {
        Install(kCorruptPackage, Folder(L"corrupt"), false, false);
        FAIL() << "not a package";
    } catch (const MsiException& error) {
        EXPECT_EQ(L"Open package", error.step());
        EXPECT_NE(0u, error.code());
    }
    EXPECT_EQ(std::vector<std::wstring>{L"OpenPackage"}, msi_.calls);
}

TEST_F(InstallerTest, SecondInstallationInOneProcessFindsItsOwnHandler) {
    Install(kV2Package, Folder(L"first"), false, false);

    RecordingMsi msi;
    const platform::ReplaceServiceForTesting<platform::IMsi> second(msi);
    try {
        Install(kV2Package, Folder(L"second"), false, false);
        FAIL() << "the first installer's handler is still installed";
    } catch (const CException& error) {
        EXPECT_EQ(L"Set external ui", error.message());
    }
    EXPECT_EQ(std::vector<std::wstring>{L"OpenPackage"}, msi.calls) << "nothing installed the second time";
}

TEST_F(InstallerTest, RefusedUserInterfaceLevelStopsBeforeThePackageIsOpened) {
    msi_.answers[L"SetInternalUi"] = 0;
    try {
        Install(kV2Package, Folder(L"ui"), false, false);
        FAIL();
    } catch (const CException& error) {
        EXPECT_EQ(L"Set internal ui", error.message());
    }
    EXPECT_TRUE(msi_.calls.empty());
}

// Wine's WinVerifyTrust (measured) checks neither the trust of the signer's chain nor the digest of
// a signed package, so a tampered or untrusted package cannot be shown to be refused here; a
// missing one, an unsigned one and ones of other publishers can.
TEST_F(InstallerTest, PackageWithoutTheBuildsPublisherSignatureIsRefusedUnopened) {
    const struct {
        std::wstring package;
        DWORD code;
    } cases[] = {
        {run_->path() + L"\\missing.msi", ERROR_FILE_NOT_FOUND},
        {Package(kV2UnsignedPackage), static_cast<DWORD>(TRUST_E_NOSIGNATURE)},
        {Package(kV2OtherSignerPackage), static_cast<DWORD>(TRUST_E_SUBJECT_NOT_TRUSTED)},
        // The publisher's name is a part of the signer's, not the whole of it.
        {Package(kV2SimilarSignerPackage), static_cast<DWORD>(TRUST_E_SUBJECT_NOT_TRUSTED)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        RecordingMsi msi;
        const platform::ReplaceServiceForTesting<platform::IMsi> recording(msi);
        try {
            Install(c.package, Folder(L"refused"), false, false);
            FAIL() << "refused";
        } catch (const CException& error) {
            EXPECT_EQ(L"Verify package: " + cpsutils::GetSystemErrorText(c.code), error.message());
            EXPECT_EQ(std::optional<DWORD>(c.code), error.systemCode());
        }
        EXPECT_TRUE(msi.calls.empty());
    }
    EXPECT_FALSE(IsInstalled(kV2ProductCode));
}

// A validly signed package of another of the maker's products: refused before anything is changed,
// also when an older version of this product stands ready to be removed.
TEST_F(InstallerTest, PackageOfAnotherProductIsRefusedBeforeAnythingChanges) {
    const std::wstring oldFolder = Folder(L"old");
    InstallQuietly(kV1ForceRemovePackage, oldFolder);
    try {
        Install(kV2OtherProductPackage, Folder(L"other"), false, true);
        FAIL() << "refused";
    } catch (const CException& error) {
        EXPECT_EQ(std::optional<DWORD>(ERROR_INSTALL_PACKAGE_REJECTED), error.systemCode());
        EXPECT_EQ(0u, error.message().rfind(L"Verify package: ", 0)) << error.message();
        EXPECT_NE(std::wstring::npos, error.message().find(kOtherProductName)) << error.message();
    }
    EXPECT_EQ(std::vector<std::wstring>{L"OpenPackage"}, msi_.calls);
    EXPECT_TRUE(msi_.openHandles.empty());
    EXPECT_FALSE(IsInstalled(kV2ProductCode));
    EXPECT_TRUE(IsInstalled(kV1ForceRemoveProductCode));
    EXPECT_TRUE(fs::exists(fs::path(oldFolder) / kV1InstalledFile));
}

TEST(PackageProductName, TheProductsFullNameWithOrWithoutItsVersion) {
    using libminiinstaller::NamesProduct;
    const struct {
        const wchar_t* packageName;
        bool accepted;
    } cases[] = {
        {L"Corvane Motion Studio 9", true},
        {L"Corvane Motion Studio", true},
        {L"Corvane Presenter 9", false},
        {L"Corvane Motion Studio 8", false},
        {L"Corvane Motion Studio 9 Beta", false},
        {L"corvane motion studio 9", false},
        {L"Motion Studio", false},
        {L"", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.accepted, NamesProduct(c.packageName, L"Corvane Motion Studio 9")) << c.packageName;
    }
}

TEST_F(InstallerTest, PackageCannotBeChangedWhileItIsInstalled) {
    const std::wstring package = Package(kV2Package);
    DWORD writeError = 0;
    msi_.beforeInstall = [&] {
        platform::UniqueFileHandle writer(platform::Service<platform::IFileWrite>().Create(
            package, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
        writeError = writer ? 0 : ::GetLastError();
    };
    Install(package, Folder(L"held"), false, false);
    EXPECT_EQ(static_cast<DWORD>(ERROR_SHARING_VIOLATION), writeError);

    platform::UniqueFileHandle writer(platform::Service<platform::IFileWrite>().Create(
        package, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL));
    EXPECT_TRUE(writer) << "released when the installation has returned";
}

TEST_F(InstallerTest, NoHandleOutlivesAnInstallation) {
    const auto run = [this](const wchar_t* package) {
        ForgetInstallerSettings();
        try {
            Install(package, Folder(L"count"), false, false);
        } catch (const std::exception&) {
        }
    };
    const auto bareInstall = [this] {
        RealMsi().SetInternalUi(INSTALLUILEVEL_FULL);
        RealMsi().InstallProduct(Package(kV2Package), CInstaller::BuildInstallCommandLine(Folder(L"count")));
    };
    const auto growth = [](const std::function<void()>& action) {
        const std::size_t before = testing_support::CountOpenHandles();
        action();
        return static_cast<long>(testing_support::CountOpenHandles()) - static_cast<long>(before);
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
    EXPECT_TRUE(msi_.openHandles.empty());
}

}  // namespace
