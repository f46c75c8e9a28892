// The file dialog is declared for Windows Vista and later only; this file looks up what it needs at
// run time, so the program still starts on Windows XP.
#undef _WIN32_WINNT
#define _WIN32_WINNT 0x0600
#undef NTDDI_VERSION
#define NTDDI_VERSION 0x06000000

#include "platform/folder_browser.h"

#include "platform/com_ptr.h"
#include "platform/service.h"
#include "platform/system_module.h"
#include "platform/unique_handle.h"

#include <windows.h>
#include <shlobj.h>
#include <shobjidl.h>
#include <shlwapi.h>
#include <winioctl.h>

#include <cstddef>
#include <memory>
#include <stdexcept>
#include <vector>

namespace platform {

namespace {

using CreateItemFromParsingName = HRESULT(WINAPI*)(PCWSTR, IBindCtx*, REFIID, void**);

// shell32.dll, loaded on first use and kept for the rest of the process, with the function that
// tells whether the file dialog can be used.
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

// The shell's version from DllGetVersion of shell32.dll (major in the upper 16 bits), read once;
// 1.0 without that export.
DWORD ShellVersion() {
    static const DWORD version = [] {
        DWORD value = MAKELONG(0, 1);
        if (HMODULE module = ::GetModuleHandleW(L"shell32.dll")) {
            auto getVersion = reinterpret_cast<DLLGETVERSIONPROC>(
                reinterpret_cast<void*>(::GetProcAddress(module, "DllGetVersion")));
            DLLVERSIONINFO info{};
            info.cbSize = sizeof(info);
            if (getVersion && SUCCEEDED(getVersion(&info))) value = MAKELONG(info.dwMinorVersion, info.dwMajorVersion);
        }
        return value;
    }();
    return version;
}

// The layout of a mount point's reparse data (a junction): tag, sizes, then the names.
struct MountPointReparseData {
    DWORD tag;
    WORD dataLength;
    WORD reserved;
    WORD substituteNameOffset;
    WORD substituteNameLength;
    WORD printNameOffset;
    WORD printNameLength;
    WCHAR pathBuffer[1];
};

// The folder a junction points to (its first name, without a leading "\??\"); empty when `folder`
// is no junction or its target cannot be read.
std::wstring JunctionTarget(const std::wstring& folder) {
    const DWORD attributes = ::GetFileAttributesW(folder.c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES || !(attributes & FILE_ATTRIBUTE_REPARSE_POINT)) return std::wstring();
    WIN32_FIND_DATAW found{};
    UniqueFindHandle find(::FindFirstFileW(folder.c_str(), &found));
    if (!find || found.dwReserved0 != static_cast<DWORD>(IO_REPARSE_TAG_MOUNT_POINT)) return std::wstring();

    UniqueFileHandle file(::CreateFileW(folder.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                                        OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS | FILE_FLAG_OPEN_REPARSE_POINT,
                                        nullptr));
    if (!file) return std::wstring();
    std::vector<BYTE> buffer(MAXIMUM_REPARSE_DATA_BUFFER_SIZE);
    DWORD returned = 0;
    if (!::DeviceIoControl(file.get(), FSCTL_GET_REPARSE_POINT, nullptr, 0, buffer.data(),
                           static_cast<DWORD>(buffer.size()), &returned, nullptr)) {
        return std::wstring();
    }
    const auto* data = reinterpret_cast<const MountPointReparseData*>(buffer.data());
    const size_t nameStart = offsetof(MountPointReparseData, pathBuffer) + data->substituteNameOffset;
    if (data->tag != static_cast<DWORD>(IO_REPARSE_TAG_MOUNT_POINT) ||
        nameStart + data->substituteNameLength > returned) {
        return std::wstring();
    }
    std::wstring name(reinterpret_cast<const wchar_t*>(buffer.data() + nameStart),
                      data->substituteNameLength / sizeof(wchar_t));
    if (name.compare(0, 4, L"\\??\\") == 0) name.erase(0, 4);
    return name;
}

std::wstring BrowseWithFileDialog(IFileOpenDialog& dialog, CreateItemFromParsingName createItem,
                                  const std::wstring& title, HWND owner, const std::wstring& initialFolder) {
    FILEOPENDIALOGOPTIONS options = 0;
    if (FAILED(dialog.GetOptions(&options))) return std::wstring();
    if (FAILED(dialog.SetOptions(options | FOS_PICKFOLDERS | FOS_FORCEFILESYSTEM))) return std::wstring();
    dialog.SetTitle(title.c_str());

    std::wstring folder = initialFolder;
    const std::wstring target = folder.empty() ? std::wstring() : JunctionTarget(folder);
    if (!target.empty()) folder = target;
    IShellItem* rawItem = nullptr;
    if (!folder.empty() && SUCCEEDED(createItem(folder.c_str(), nullptr, __uuidof(IShellItem),
                                                reinterpret_cast<void**>(&rawItem))) && rawItem) {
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

std::wstring BrowseWithLegacyBrowser(const std::wstring& title, HWND owner, const std::wstring& initialFolder) {
    std::vector<wchar_t> displayName(65536, L'\0');
    BROWSEINFOW info{};
    info.hwndOwner = owner;
    info.pszDisplayName = displayName.data();
    info.lpszTitle = title.c_str();
    info.ulFlags = HIWORD(ShellVersion()) < 5 ? BIF_RETURNONLYFSDIRS
                                               : (BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE);
    if (!initialFolder.empty()) {
        info.lpfn = &SelectInitialFolder;
        info.lParam = reinterpret_cast<LPARAM>(initialFolder.c_str());
    }
    // Looked up in shell32 when first shown, like the file dialog: the program loads shell32 only
    // when it needs it.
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

class SystemFolderBrowser : public IFolderBrowser {
public:
    std::wstring BrowseForFolder(const std::wstring& title, HWND owner, const std::wstring& initialFolder) override {
        const Shell32& shell32 = LoadShell32();
        if (shell32.createItem) {
            // __uuidof, not CLSID_/IID_ names: those come from an import library whose one object
            // holds every identifier of the SDK (35 KB).
            const ComPtr<IFileOpenDialog> dialog =
                CreateInProcess<IFileOpenDialog>(__uuidof(FileOpenDialog), __uuidof(IFileOpenDialog));
            if (dialog) return BrowseWithFileDialog(*dialog, shell32.createItem, title, owner, initialFolder);
        }
        return BrowseWithLegacyBrowser(title, owner, initialFolder);
    }
};

}  // namespace

template <>
IFolderBrowser& RealService<IFolderBrowser>() {
    static SystemFolderBrowser browser;
    return browser;
}

}  // namespace platform
