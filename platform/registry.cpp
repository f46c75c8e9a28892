#include "platform/registry.h"

namespace platform {

LONG OpenRegistryKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) {
    return ::RegOpenKeyExW(root, path.c_str(), 0, access, key.put());
}

LONG CreateRegistryKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) {
    return ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr, key.put(),
                             nullptr);
}

LONG QueryRegistryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size) {
    return ::RegQueryValueExW(key, name.c_str(), nullptr, &type, data, &size);
}

LONG SetRegistryValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) {
    return ::RegSetValueExW(key, name.c_str(), 0, type, data, size);
}

LONG DeleteRegistryValue(HKEY key, const std::wstring& name) { return ::RegDeleteValueW(key, name.c_str()); }

LONG EnumRegistryKey(HKEY key, DWORD index, wchar_t* name, DWORD& length) {
    return ::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
}

}  // namespace platform
