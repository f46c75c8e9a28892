#pragma once
// The tests' shell: records what it is asked to start (ExecuteEx) and to open (Execute) and the
// drives it is asked about, and answers as the test sets it. What the test leaves unset is answered
// by the system's shell, or, by default, as a shell that starts nothing and knows no folder or drive.
// Installed with platform::ReplaceServiceForTesting<platform::IShell>.

#include "platform/service.h"
#include "platform/shell.h"

#include <windows.h>

#include <cwctype>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// One ExecuteEx or Execute call; a null verb reads "(null)", a null parameter or folder is empty.
struct ShellRequest {
    DWORD size;  // ExecuteEx's cbSize; 0 for Execute
    ULONG mask;  // ExecuteEx's fMask; 0 for Execute
    HWND owner;
    std::wstring verb;
    std::wstring file;
    std::optional<std::wstring> parameters;
    std::optional<std::wstring> directory;
    int show;
};

class RecordingShell : public platform::IShell {
public:
    enum class Unset { Nothing, System };
    explicit RecordingShell(Unset unset = Unset::Nothing) : unset_(unset) {}

    // Whether ExecuteEx starts the program asked for; a refusal fails with ERROR_CANCELLED, as when
    // the user declines the elevation prompt. Empty for a request: as unset.
    std::function<std::optional<bool>(const ShellRequest&)> starts;
    // What Execute returns (above 32: opened).
    std::optional<HINSTANCE> opens;
    // Special folders by CSIDL.
    std::map<int, std::wstring> specialFolders;
    // Drive types by drive letter (upper case); a mapped network drive is DRIVE_REMOTE.
    std::map<wchar_t, UINT> drives;

    // What the shell was asked, for the test to read once the calls are over (any thread may call).
    std::vector<ShellRequest> started;      // ExecuteEx calls
    std::vector<ShellRequest> opened;       // Execute calls
    std::vector<std::wstring> drivesAsked;  // DriveTypeOf's roots

    BOOL ExecuteEx(SHELLEXECUTEINFOW& request) override {
        const ShellRequest asked{request.cbSize, request.fMask, request.hwnd, Text(request.lpVerb),
                                 Text(request.lpFile), Optional(request.lpParameters),
                                 Optional(request.lpDirectory), request.nShow};
        Record(started, asked);
        const std::optional<bool> answer = starts ? starts(asked) : std::nullopt;
        if (!answer && unset_ == Unset::System) return Real().ExecuteEx(request);
        if (answer.value_or(false)) return TRUE;
        ::SetLastError(ERROR_CANCELLED);
        return FALSE;
    }
    HINSTANCE Execute(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                      const wchar_t* directory, int show) override {
        Record(opened, ShellRequest{0, 0, owner, Text(verb), file, Optional(parameters), Optional(directory), show});
        if (opens) return *opens;
        if (unset_ == Unset::System) return Real().Execute(owner, verb, file, parameters, directory, show);
        return reinterpret_cast<HINSTANCE>(SE_ERR_NOASSOC);
    }
    BOOL GetSpecialFolderPath(HWND owner, int csidl, BOOL create, std::wstring& path) override {
        const auto folder = specialFolders.find(csidl);
        if (folder != specialFolders.end()) {
            path = folder->second;
            return TRUE;
        }
        if (unset_ == Unset::System) return Real().GetSpecialFolderPath(owner, csidl, create, path);
        path.clear();
        return FALSE;
    }
    BOOL IsNetworkPath(const std::wstring& path) override {
        const auto drive = Drive(path);
        if (drive != drives.end()) return drive->second == DRIVE_REMOTE;
        if (unset_ == Unset::System) return Real().IsNetworkPath(path);
        return path.rfind(L"\\\\", 0) == 0;  // a UNC path
    }
    UINT DriveTypeOf(const std::wstring& root) override {
        Record(drivesAsked, root);
        const auto drive = Drive(root);
        if (drive != drives.end()) return drive->second;
        return unset_ == Unset::System ? Real().DriveTypeOf(root) : DRIVE_NO_ROOT_DIR;
    }

private:
    template <typename Call>
    void Record(std::vector<Call>& calls, const Call& call) {
        std::lock_guard<std::mutex> hold(lock_);
        calls.push_back(call);
    }
    static platform::IShell& Real() { return platform::RealService<platform::IShell>(); }
    static std::wstring Text(const wchar_t* text) { return text ? text : L"(null)"; }
    static std::optional<std::wstring> Optional(const wchar_t* text) {
        return text ? std::optional<std::wstring>(text) : std::nullopt;
    }
    std::map<wchar_t, UINT>::const_iterator Drive(const std::wstring& path) const {
        if (path.size() < 2 || path[1] != L':') return drives.end();
        return drives.find(static_cast<wchar_t>(std::towupper(path[0])));
    }

    const Unset unset_;
    std::mutex lock_;
};
