#pragma once
// The door to the shell (shell32, shlwapi) and to the drive questions the folder page asks: opening
// links, starting the elevated copy, special folders and the kind of a path's drive.

#include <windows.h>
#include <shellapi.h>

#include <string>

namespace platform {

class IShell {
public:
    virtual ~IShell() = default;
    // ShellExecuteExW(&request): FALSE on failure (a refused elevation prompt included), with the
    // thread's last error set. Fills the request's result fields as the call does.
    virtual BOOL ExecuteEx(SHELLEXECUTEINFOW& request) = 0;
    // ShellExecuteW(owner, verb, file, parameters, directory, show): a value above 32 on success, an
    // error value of 32 or less on failure. Null `parameters` and `directory` are passed as null.
    virtual HINSTANCE Execute(HWND owner, const wchar_t* verb, const std::wstring& file,
                                   const wchar_t* parameters, const wchar_t* directory, int show) = 0;
    // SHGetSpecialFolderPathW(owner, buffer of MAX_PATH characters, csidl, create) into `path`; FALSE
    // (and `path` empty) when the folder is unknown or, without `create`, does not exist.
    virtual BOOL GetSpecialFolderPath(HWND owner, int csidl, BOOL create, std::wstring& path) = 0;
    // PathIsNetworkPathW: whether the path is a UNC path or on a mapped network drive.
    virtual BOOL IsNetworkPath(const std::wstring& path) = 0;
    // GetDriveTypeW(root): DRIVE_UNKNOWN, DRIVE_NO_ROOT_DIR, DRIVE_REMOVABLE, DRIVE_FIXED, ...
    virtual UINT DriveTypeOf(const std::wstring& root) = 0;
};

}  // namespace platform
