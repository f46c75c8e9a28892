// The file dialog is declared for Windows Vista and later only; this file looks up what it needs at
// run time, so the program still starts on Windows XP.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#undef NTDDI_VERSION
#define NTDDI_VERSION 0x06000000

#include "platform/folder_browser.h"

#include "platform/com_ptr.h"
#include "platform/system_module.h"
#include "platform/unique_handle.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shlwapi.h>
#include <winioctl.h>

#include <stdexcept>

namespace platform {

namespace {

using CreateItemFromParsingName = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);

// shell32.dll, loaded on first use and kept for the rest of the process, with the function the file
// dialog needs (null before Windows Vista).
struct Shell32 {
    HMODULE module = nullptr;
    CreateItemFromParsingName createItem = nullptr;
};

const Shell32& LoadShell32() {
    static Shell32 shell32;
    if (!shell32.module) {
        shell32.module = LoadSystemModule(L"shell32.dll");
        if (!shell32.module) throw std::runtime_error("Failed to load shell32.dll");
        shell32.createItem = reinterpret_cast<CreateItemFromParsingName>(
            reinterpret_cast<void*>(::GetProcAddress(shell32.module, "SHCreateItemFromParsingName")));
    }
    return shell32;
}

std::wstring ShowWithFileDialog(IFileOpenDialog& dialog, CreateItemFromParsingName createItem,
                                const std::wstring& title, HWND owner, const std::wstring& folder) {
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog.GetOptions(&options))) return std::wstring();
    if (FAILED(dialog.SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM))) return std::wstring();
    dialog.SetTitle(title.c_str());

    IShellItem* rawItem = nullptr;
    if (createItem && !folder.empty() &&
        SUCCEEDED(createItem(folder.c_str(), nullptr, __uuidof(IShellItem), reinterpret_cast<void**>(&rawItem))) &&
        rawItem) {
        ComPtr<IShellItem> item(rawItem);
        dialog.SetFolder(item.get());
    }

    if (FAILED(dialog.Show(owner))) return std::wstring();
    IShellItem* rawResult = nullptr;
    if (FAILED(dialog.GetResult(&rawResult)) || !rawResult) return std::wstring();
    ComPtr<IShellItem> result(rawResult);
    wchar_t* path = nullptr;
    if (FAILED(result->GetDisplayName(SIGDN_FILESYSPATH, &path)) || !path) return std::wstring();
    std::wstring chosen = path;
    ::CoTaskMemFree(path);
    return chosen;
}

// The folder browser calls this, and nothing may unwind through it: on a failure the browser simply
// opens where it would by itself.
int CALLBACK SelectInitialFolder(HWND dialog, UINT message, LPARAM, LPARAM data) {
    try {
        if (message == BFFM_INITIALIZED) {
            ::SendMessageW(dialog, BFFM_SETSELECTIONW, TRUE, data);
            return 0;
        }
    } catch (...) {
        return 0;
    }
    return message == BFFM_VALIDATEFAILEDW ? 1 : 0;
}

class SystemFolderBrowser : public IFolderBrowser {
public:
    bool ShellHasItemFromParsingName() override { return LoadShell32().createItem != nullptr; }

    DWORD ShellMajorVersion() override {
        static const DWORD major = [] {
            DWORD value = 1;
            if (HMODULE module = ::GetModuleHandleW(L"shell32.dll")) {
                auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
                    reinterpret_cast<void*>(::GetProcAddress(module, "DllGetVersion")));
                DLLVERSIONINFO info{};
                info.cbSize = sizeof(info);
                if (getVersion && SUCCEEDED(getVersion(&info))) value = info.dwMajorVersion;
            }
            return value;
        }();
        return major;
    }

    std::optional<std::wstring> ShowFileDialog(const std::wstring& title, HWND owner,
                                               const std::wstring& folder) override {
        // __uuidof, not CLSID_/IID_ names: those come from an import library whose one object holds
        // every identifier of the SDK (35 KB).
        const ComPtr<IFileOpenDialog> dialog =
            CreateInProcess<IFileOpenDialog>(__uuidof(FileOpenDialog), __uuidof(IFileOpenDialog));
        if (!dialog) return std::nullopt;
        return ShowWithFileDialog(*dialog, LoadShell32().createItem, title, owner, folder);
    }

    std::wstring ShowFolderBrowser(const std::wstring& title, HWND owner, const std::wstring& folder,
                                   UINT flags) override {
        std::vector<wchar_t> displayName(65536, L'\0');
        BROWSEINFOW info{};
        info.hwndOwner = owner;
        info.pszDisplayName = displayName.data();
        info.lpszTitle = title.c_str();
        info.ulFlags = flags;
        if (!folder.empty()) {
            info.lpfn = &SelectInitialFolder;
            info.lParam = reinterpret_cast<LPARAM>(folder.c_str());
        }
        // Looked up in shell32 when first shown, like the file dialog: the program loads shell32
        // only when it needs it.
        static const SystemModule shell32{L"shell32.dll"};
        static const SystemFunction<decltype(&::SHBrowseForFolderW)> browse{shell32, "SHBrowseForFolderW"};
        static const SystemFunction<decltype(&::SHGetPathFromIDListW)> pathFromList{shell32, "SHGetPathFromIDListW"};
        static const SystemFunction<decltype(&::SHGetMalloc)> getMalloc{shell32, "SHGetMalloc"};
        LPITEMIDLIST list = browse(&info);
        if (!list) return std::wstring();
        std::vector<wchar_t> path(MAX_PATH, L'\0');
        std::wstring chosen;
        if (pathFromList(list, path.data())) chosen = path.data();
        IMalloc* allocator = nullptr;
        if (SUCCEEDED(getMalloc(&allocator)) && allocator) {
            allocator->Free(list);
            allocator->Release();
        }
        return chosen;
    }

    DWORD FileAttributes(const std::wstring& path) override { return ::GetFileAttributesW(path.c_str()); }

    bool FindReparseTag(const std::wstring& path, DWORD& tag) override {
        WIN32_FIND_DATAW found{};
        const UniqueFindHandle find(::FindFirstFileW(path.c_str(), &found));
        if (!find) return false;
        tag = found.dwReserved0;
        return true;
    }

    std::vector<BYTE> ReadReparsePoint(const std::wstring& path) override {
        const UniqueFileHandle file(::CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                                  nullptr, OPEN_EXISTING,
                                                  FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT, nullptr));
        if (!file) return {};
        std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
        DWORD returned = 0;
        if (!::DeviceIoControl(file.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                               static_cast<DWORD>(buffer.size()), &returned, nullptr)) {
            return {};
        }
        buffer.resize(returned);
        return buffer;
    }
};

}  // namespace

template <>
IFolderBrowser& RealService<IFolderBrowser>() {
    static SystemFolderBrowser browser;
    return browser;
}

}  // namespace platform
