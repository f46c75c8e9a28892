#include "platform/system_module.h"

#include "lib/cpsutils/include/installer_exception.h"
#include "platform/text.h"


namespace platform {

namespace {

bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::wstring SystemModulePath(const wchar_t* fileName) {
    wchar_t folder[MAX_PATH];
    const UINT length = ::GetSystemDirectoryW(folder, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return std::wstring();
    std::wstring path(folder, length);
    if (path.back() != L'\\') path += L'\\';
    return path + fileName;
}

HMODULE LoadSystemModule(const wchar_t* fileName) {
    const std::wstring path = SystemModulePath(fileName);
    if (path.empty()) return nullptr;
    return ::LoadLibraryExW(path.c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

SystemModule::SystemModule(const wchar_t* fileName, Source source) : module_(LoadSystemModule(fileName)) {
    if (module_) return;
    DWORD error = ::GetLastError();
    if (source == Source::SystemFolderOrSideBySide && !FileExists(SystemModulePath(fileName))) {
        module_ = ::LoadLibraryW(fileName);
        error = ::GetLastError();
    }
    if (!module_) throw libminiinstaller::CException(L"Load " + std::wstring(fileName), error);
}

FARPROC SystemModule::Find(const char* name) const {
    const FARPROC function = ::GetProcAddress(module_, name);
    if (!function) {
        const DWORD error = ::GetLastError();
        throw libminiinstaller::CException(L"Find " + Utf8ToWide(name), error);
    }
    return function;
}

}  // namespace platform
