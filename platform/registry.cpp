#include "platform/registry.h"

#include "platform/service.h"

namespace platform {

namespace {

class Registry : public IRegistry {
public:
    LONG OpenKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) override {
        return ::RegOpenKeyExW(root, path.c_str(), 0, access, key.put());
    }

    LONG CreateKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) override {
        return ::RegCreateKeyExW(root, path.c_str(), 0, nullptr, REG_OPTION_NON_VOLATILE, access, nullptr,
                                 key.put(), nullptr);
    }

    LONG QueryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size) override {
        return ::RegQueryValueExW(key, name.c_str(), nullptr, &type, data, &size);
    }

    LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) override {
        return ::RegSetValueExW(key, name.c_str(), 0, type, data, size);
    }

    LONG DeleteValue(HKEY key, const std::wstring& name) override { return ::RegDeleteValueW(key, name.c_str()); }

    LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD& length) override {
        return ::RegEnumKeyExW(key, index, name, &length, nullptr, nullptr, nullptr, nullptr);
    }
};

}  // namespace

template <>
IRegistry& RealService<IRegistry>() {
    static Registry registry;
    return registry;
}

}  // namespace platform
