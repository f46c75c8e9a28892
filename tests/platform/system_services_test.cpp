// The thin adapters of the process token, the shell, the version queries and the taskbar against Wine's real
// services. The decisions above them are tested with their callers.
#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "platform/taskbar.h"
#include "platform/token.h"

#include <gtest/gtest.h>

#include <shlobj.h>

namespace {

platform::IShell& RealShell() { return platform::RealService<platform::IShell>(); }

}  // namespace

// Wine reports every process as elevated.
TEST(TokenAdapter, ReadsTheElevationOfThisProcess) {
    platform::IToken& tokens = platform::RealService<platform::IToken>();
    platform::UniqueKernelHandle token;
    ASSERT_TRUE(tokens.OpenCurrentProcessToken(TOKEN_QUERY, token));
    ASSERT_TRUE(token.valid());
    TOKEN_ELEVATION elevation{};
    ASSERT_TRUE(tokens.GetTokenElevation(token.get(), elevation));
    EXPECT_NE(0u, elevation.TokenIsElevated);

    EXPECT_FALSE(tokens.GetTokenElevation(nullptr, elevation));
    EXPECT_EQ(static_cast<DWORD>(ERROR_INVALID_HANDLE), ::GetLastError());
}

TEST(ShellAdapter, StartsAProgramAndReportsAMissingOne) {
    std::wstring system;
    ASSERT_TRUE(RealShell().GetSpecialFolderPath(nullptr, CSIDL_SYSTEM, FALSE, system));

    SHELLEXECUTEINFOW request{};
    request.cbSize = sizeof(request);
    request.fMask = SEE_MASK_FLAG_NO_UI | SEE_MASK_NOCLOSEPROCESS;
    request.lpVerb = L"open";
    const std::wstring cmd = system + L"\\cmd.exe";
    request.lpFile = cmd.c_str();
    request.lpParameters = L"/c exit 7";
    request.nShow = SW_HIDE;
    ASSERT_TRUE(RealShell().ExecuteEx(request));
    ASSERT_NE(nullptr, request.hProcess);
    const platform::UniqueKernelHandle process(request.hProcess);
    ASSERT_EQ(WAIT_OBJECT_0, ::WaitForSingleObject(process.get(), 30000));
    DWORD exitCode = 0;
    ASSERT_TRUE(::GetExitCodeProcess(process.get(), &exitCode));
    EXPECT_EQ(7u, exitCode);

    const std::wstring missing = system + L"\\no-such-program.exe";
    request.lpFile = missing.c_str();
    request.hProcess = nullptr;
    EXPECT_FALSE(RealShell().ExecuteEx(request));
    EXPECT_EQ(static_cast<DWORD>(ERROR_FILE_NOT_FOUND), ::GetLastError());
    EXPECT_LE(reinterpret_cast<INT_PTR>(RealShell().Execute(nullptr, L"open", missing, nullptr, nullptr, SW_SHOW)), 32);
}

TEST(ShellAdapter, AnswersFolderAndDriveQuestions) {
    std::wstring programFiles;
    ASSERT_TRUE(RealShell().GetSpecialFolderPath(nullptr, CSIDL_PROGRAM_FILES, FALSE, programFiles));
    EXPECT_EQ(0u, programFiles.rfind(L"C:\\", 0)) << ::testing::PrintToString(programFiles);

    std::wstring unknown = L"left over";
    EXPECT_FALSE(RealShell().GetSpecialFolderPath(nullptr, 0x7E, FALSE, unknown));
    EXPECT_EQ(L"", unknown);

    EXPECT_TRUE(RealShell().IsNetworkPath(L"\\\\server\\share\\folder"));
    EXPECT_FALSE(RealShell().IsNetworkPath(L"C:\\Program Files"));

    EXPECT_EQ(static_cast<UINT>(DRIVE_FIXED), RealShell().DriveTypeOf(L"C:\\"));
    EXPECT_EQ(static_cast<UINT>(DRIVE_NO_ROOT_DIR), RealShell().DriveTypeOf(L"Q:\\"));
}

// The prefix is 64-bit Windows: a 32-bit build runs under WOW64, a 64-bit one does not.
TEST(OsVersionAdapter, ReportsThisPrefix) {
    platform::IOsVersion& os = platform::RealService<platform::IOsVersion>();
    EXPECT_EQ(std::optional<bool>(sizeof(void*) == 4), os.IsWow64Process());
    platform::OsVersion version;
    ASSERT_TRUE(os.GetVersion(version));
    EXPECT_GE(version.major, 5u);
}

// The taskbar list is Wine's own (explorerframe), which takes the calls.
TEST(TaskbarAdapter, TellsWinesTaskbarList) {
    platform::ITaskbar& taskbar = platform::RealService<platform::ITaskbar>();
    const HWND window = ::CreateWindowExW(0, L"Static", L"Taskbar", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 200, 100,
                                          nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(nullptr, window);
    ASSERT_TRUE(SUCCEEDED(::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)));
    EXPECT_EQ(S_OK, taskbar.SetProgressValue(window, 1, 2));
    EXPECT_EQ(S_OK, taskbar.SetProgressState(window, platform::TaskbarProgress::Normal));
    EXPECT_EQ(S_OK, taskbar.SetProgressState(window, platform::TaskbarProgress::None));
    ::CoUninitialize();
    ::DestroyWindow(window);
}
