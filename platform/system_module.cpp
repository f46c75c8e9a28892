#include "platform/system_module.h"

#include "platform/file_system.h"
#include "platform/installer_exception.h"
#include "platform/text.h"

namespace platform {

std::wstring SystemModulePath(const wchar_t* fileName) {
    std::wstring path = GetSystemDirectoryPath();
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
    const bool inSystemFolder = GetFileAttributesOf(SystemModulePath(fileName)) != INVALID_FILE_ATTRIBUTES;
    if (source == Source::SystemFolderOrSideBySide && !inSystemFolder) {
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
