// Entry point of the wizard's test builds: the real start-up, with the services that Wine cannot
// play replaced, chosen at compile time. The product build never contains this file.
//
// CORVANE_VARIANT_NOT_ELEVATED   the first copy (no /dl) is told it is not elevated, as on Windows
//                                with UAC; the elevated copy it starts is told the truth (Wine
//                                runs every process elevated).
// CORVANE_VARIANT_RUNAS_REFUSED  as above, and the shell refuses to start the elevated copy, as
//                                when the user declines the elevation prompt.
// CORVANE_VARIANT_PICKED_FOLDER  the folder browser "picks" the folder it was opened at with
//                                "Picked" appended, without showing anything.
//
// Every variant writes the folder that its command line hands over (after /dl) to the file named by
// the environment variable CORVANE_TEST_RELAUNCH_LOG, when that is set.
#include "app/startup.h"
#include "fake_folder_browser.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "platform/token.h"
#include "wizard/relaunch_command_line.h"

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

bool g_relaunched = false;

class FirstCopyNotElevated : public platform::IToken {
public:
    BOOL OpenCurrentProcessToken(DWORD access, platform::UniqueKernelHandle& token) override {
        return platform::RealService<platform::IToken>().OpenCurrentProcessToken(access, token);
    }
    BOOL GetTokenElevation(HANDLE token, TOKEN_ELEVATION& elevation) override {
        if (!platform::RealService<platform::IToken>().GetTokenElevation(token, elevation)) return FALSE;
        if (!g_relaunched) elevation.TokenIsElevated = 0;
        return TRUE;
    }
};

class RunasRefusingShell : public platform::IShell {
public:
    BOOL ExecuteEx(SHELLEXECUTEINFOW& request) override {
        if (request.lpVerb && std::wstring(request.lpVerb) == L"runas") {
            ::SetLastError(ERROR_CANCELLED);
            return FALSE;
        }
        return real().ExecuteEx(request);
    }
    HINSTANCE Execute(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                      const wchar_t* directory, int show) override {
        return real().Execute(owner, verb, file, parameters, directory, show);
    }
    BOOL GetSpecialFolderPath(HWND owner, int csidl, BOOL create, std::wstring& path) override {
        return real().GetSpecialFolderPath(owner, csidl, create, path);
    }
    BOOL IsNetworkPath(const std::wstring& path) override { return real().IsNetworkPath(path); }
    UINT DriveTypeOf(const std::wstring& root) override { return real().DriveTypeOf(root); }

private:
    static platform::IShell& real() { return platform::RealService<platform::IShell>(); }
};

void LogRelaunchFolder(const std::wstring& folder) {
    wchar_t path[MAX_PATH] = {};
    if (!::GetEnvironmentVariableW(L"CORVANE_TEST_RELAUNCH_LOG", path, MAX_PATH)) return;
    if (FILE* log = ::_wfopen(path, L"ab")) {
        const std::wstring line = folder + L"\n";
        std::fwrite(line.data(), sizeof(wchar_t), line.size(), log);
        std::fclose(log);
    }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    const std::wstring relaunchFolder =
        libminiinstaller::ReadRelaunchFolder(commandLine ? commandLine : L"");
    g_relaunched = !relaunchFolder.empty();
    if (g_relaunched) LogRelaunchFolder(relaunchFolder);

#if defined(CORVANE_VARIANT_NOT_ELEVATED) || defined(CORVANE_VARIANT_RUNAS_REFUSED)
    FirstCopyNotElevated token;
    platform::ReplaceServiceForTesting<platform::IToken> tokenGuard(token);
#endif
#ifdef CORVANE_VARIANT_RUNAS_REFUSED
    RunasRefusingShell shell;
    platform::ReplaceServiceForTesting<platform::IShell> shellGuard(shell);
#endif
#ifdef CORVANE_VARIANT_PICKED_FOLDER
    FakeFolderBrowser browser;
    browser.choose = [](const std::wstring& folder) { return folder + L"Picked"; };
    platform::ReplaceServiceForTesting<platform::IFolderBrowser> browserGuard(browser);
#endif

    return app::RunInstaller(instance, commandLine);
}
