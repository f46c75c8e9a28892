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
#include "support/fakes/folder_browser.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "platform/token.h"
#include "support/fakes/shell.h"
#include "support/fakes/token.h"
#include "wizard/relaunch_command_line.h"

#include <windows.h>

#include <cstdio>
#include <optional>
#include <string>

namespace {

bool g_relaunched = false;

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
    // Wine runs every process elevated: the first copy is told otherwise, the elevated one the truth.
    FakeToken token(g_relaunched ? std::nullopt : std::optional<bool>(false));
    platform::ReplaceServiceForTesting<platform::IToken> tokenGuard(token);
#endif
#ifdef CORVANE_VARIANT_RUNAS_REFUSED
    // The elevation prompt is declined; everything else is the system's shell.
    RecordingShell shell(RecordingShell::Unset::System);
    shell.starts = [](const ShellRequest& request) {
        return request.verb == L"runas" ? std::optional<bool>(false) : std::nullopt;
    };
    platform::ReplaceServiceForTesting<platform::IShell> shellGuard(shell);
#endif
#ifdef CORVANE_VARIANT_PICKED_FOLDER
    FakeFolderBrowser browser;
    browser.choose = [](const std::wstring& folder) { return folder + L"Picked"; };
    platform::ReplaceServiceForTesting<platform::IFolderBrowser> browserGuard(browser);
#endif

    return app::RunInstaller(instance, commandLine);
}
