// The wizard's window is hidden when the package shows its first dialog, and only then. The
// package's dialog is pressed as a person would, by the UI driver from another process.
#include "install/installer.h"

#include "platform/msi.h"
#include "platform/unique_handle.h"
#include "support/wine_paths.h"
#include "sample_products.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <string>

namespace {

void PumpMessages() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

// Keeps the user-interface thread responsive (the installer's handler hides the window through it)
// until `done` holds or the time is up.
template <typename Condition>
bool PumpUntil(Condition done, DWORD timeoutMs = 60000) {
    const DWORD start = ::GetTickCount();
    while (!done()) {
        if (::GetTickCount() - start > timeoutMs) return false;
        PumpMessages();
        ::Sleep(20);
    }
    return true;
}

class InstallerDialogTest : public ::testing::Test {
protected:
    void SetUp() override {
        platform::RealService<platform::IMsi>().SetExternalUi(nullptr, 0, nullptr);
        owner_ = ::CreateWindowExW(0, L"STATIC", L"Corvane Test Wizard", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300,
                                   200, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(owner_);
        folder_ = (std::filesystem::current_path() / L"dialog-scratch").wstring() + L"\\";
    }
    void TearDown() override {
        ::DestroyWindow(owner_);
        platform::RealService<platform::IMsi>().SetExternalUi(nullptr, 0, nullptr);
        RemoveSampleProducts();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

    // Runs the UI driver with `arguments` and waits for it, pumping meanwhile.
    DWORD RunUiDriver(const std::wstring& arguments) {
        std::wstring commandLine = L"\"" + OnDriveZ(CORVANE_UIDRIVER) + L"\" " + arguments;
        STARTUPINFOW startup{};
        startup.cb = sizeof(startup);
        PROCESS_INFORMATION process{};
        if (!::CreateProcessW(nullptr, &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                              &process)) {
            return ::GetLastError();
        }
        platform::UniqueKernelHandle processHandle(process.hProcess);
        platform::UniqueKernelHandle threadHandle(process.hThread);
        PumpUntil([&] { return ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0; });
        DWORD code = 1;
        ::GetExitCodeProcess(process.hProcess, &code);
        return code;
    }

    // The installation of `package` (of the test packages) into the test's folder, owned by its window.
    libminiinstaller::InstallRequest Request(const wchar_t* package) const {
        libminiinstaller::InstallRequest request;
        request.packagePath = std::wstring(kPackagesDir) + L"\\" + package;
        request.productName = kProductName;
        request.owner = owner_;
        request.installDir = folder_;
        return request;
    }

    HWND owner_ = nullptr;
    std::wstring folder_;
};

TEST_F(InstallerDialogTest, WizardIsHiddenWhenThePackageShowsItsDialog) {
    libminiinstaller::CInstaller installer;
    installer.Start(Request(kV2DialogPackage));
    EXPECT_TRUE(::IsWindowVisible(owner_)) << "visible while the package is checked and opened";

    HWND dialog = nullptr;
    ASSERT_TRUE(PumpUntil([&] { return (dialog = ::FindWindowW(nullptr, kDialogTitle)) != nullptr; }))
        << "the package's dialog did not come";
    EXPECT_FALSE(::IsWindowVisible(owner_)) << "hidden by the time the dialog is there";

    EXPECT_EQ(0u, RunUiDriver(L"click \"" + std::wstring(kDialogTitle) + L"\" " + kDialogButton));
    ASSERT_TRUE(PumpUntil([&] { return !installer.IsRunning(); }));
    installer.Wait();
    EXPECT_TRUE(IsInstalled(kV2DialogProductCode));
    EXPECT_TRUE(std::filesystem::exists(folder_ + kV2InstalledFile));
}

TEST_F(InstallerDialogTest, WizardStaysVisibleWhenThePackageShowsNoDialog) {
    libminiinstaller::CInstaller installer;
    installer.Start(Request(kV2Package));
    ASSERT_TRUE(PumpUntil([&] { return !installer.IsRunning(); }));
    installer.Wait();
    EXPECT_TRUE(installer.Installed()) << "installed, though nothing hid the wizard";
    EXPECT_TRUE(IsInstalled(kV2ProductCode));
    EXPECT_TRUE(::IsWindowVisible(owner_));
}

}  // namespace
