#include "platform/shell.h"

#include "platform/service.h"
#include "platform/system_module.h"

#include <shlobj.h>
#include <shlwapi.h>

namespace platform {

namespace {

// shell32 and shlwapi load when one of their functions is first called, not at start-up: the first
// page needs neither where the Program Files folder comes from the registry (a 32-bit program on
// 64-bit Windows), and shell32 is among the largest modules of the system.
struct Shell32 {
    const SystemModule module{L"shell32.dll"};
    const SystemFunction<decltype(&::ShellExecuteExW)> executeEx{module, "ShellExecuteExW"};
    const SystemFunction<decltype(&::ShellExecuteW)> execute{module, "ShellExecuteW"};
    const SystemFunction<decltype(&::SHGetSpecialFolderPathW)> specialFolderPath{module, "SHGetSpecialFolderPathW"};
};

struct Shlwapi {
    const SystemModule module{L"shlwapi.dll"};
    const SystemFunction<decltype(&::PathIsNetworkPathW)> isNetworkPath{module, "PathIsNetworkPathW"};
};

template <class Functions>
const Functions& Loaded() {
    static const Functions functions;
    return functions;
}

class Shell : public IShell {
public:
    BOOL ExecuteEx(SHELLEXECUTEINFOW& request) override { return Loaded<Shell32>().executeEx(&request); }

    HINSTANCE Execute(HWND owner, const wchar_t* verb, const std::wstring& file, const wchar_t* parameters,
                           const wchar_t* directory, int show) override {
        return Loaded<Shell32>().execute(owner, verb, file.c_str(), parameters, directory, show);
    }

    BOOL GetSpecialFolderPath(HWND owner, int csidl, BOOL create, std::wstring& path) override {
        wchar_t buffer[MAX_PATH] = {};
        const BOOL found = Loaded<Shell32>().specialFolderPath(owner, buffer, csidl, create);
        path = found ? buffer : L"";
        return found;
    }

    BOOL IsNetworkPath(const std::wstring& path) override { return Loaded<Shlwapi>().isNetworkPath(path.c_str()); }

    UINT DriveTypeOf(const std::wstring& root) override { return ::GetDriveTypeW(root.c_str()); }
};

}  // namespace

template <>
IShell& RealService<IShell>() {
    static Shell shell;
    return shell;
}

}  // namespace platform
