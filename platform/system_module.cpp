#include "platform/system_module.h"

#include "lib/cpsutils/include/installer_exception.h"

#include <vector>

namespace platform {

namespace {

std::wstring Widen(const char* name) {
    std::wstring wide;
    for (; *name; ++name) wide.push_back(static_cast<unsigned char>(*name));
    return wide;
}

bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

}  // namespace

std::wstring SystemModulePath(const wchar_t* fileName) {
    std::vector<wchar_t> folder(MAX_PATH, L'\0');
    UINT length = ::GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    if (length >= folder.size()) {
        folder.assign(length, L'\0');
        length = ::GetSystemDirectoryW(folder.data(), static_cast<UINT>(folder.size()));
    }
    std::wstring path(folder.data(), length < folder.size() ? length : 0);
    if (path.empty()) return path;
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
    if (!function) throw libminiinstaller::CException(L"Find " + Widen(name), ::GetLastError());
    return function;
}

}  // namespace platform
