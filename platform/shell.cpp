#include "platform/shell.h"

#include "platform/service.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace platform {

namespace {

class Shell : public IShell {
public:
    BOOL ExecuteEx(SHELLEXECUTEINFOW& request) override { return ::ShellExecuteExW(&request); }

    HINSTANCE Execute(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                           const wchar_t* directory, int show) override {
        return ::ShellExecuteW(owner, verb, file.c_str(), parameters, directory, show);
    }

    BOOL GetSpecialFolderPath(HWND owner, int csidl, BOOL create, std::wstring& path) override {
        wchar_t buffer[MAX_PATH] = {};
        const BOOL found = ::SHGetSpecialFolderPathW(owner, buffer, csidl, create);
        path = found ? buffer : L"";
        return found;
    }

    BOOL IsNetworkPath(const std::wstring& path) override { return ::PathIsNetworkPathW(path.c_str()); }

    UINT DriveTypeOf(const std::wstring& root) override { return ::GetDriveTypeW(root.c_str()); }
};

}  // namespace

template <>
IShell& RealService<IShell>() {
    static Shell shell;
    return shell;
}

}  // namespace platform
