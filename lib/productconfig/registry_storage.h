#pragma once
// IKeyValueStorage over one registry key, in the process's default registry view.

#include "lib/productconfig/key_value_storage.h"

#include <windows.h>

namespace corvaneutils {
namespace storage {

// Holds no handle and no cache: every operation opens the key, works and closes it, so each call
// sees the registry as it is. Reads open the key for reading and give absent when it cannot be
// opened; writes create the key with its missing parents first. May be used from any thread, one
// object by one thread at a time.
class CRegistryKeyValueStorage : public IKeyValueStorage {
public:
    // `keyPath` is below `root`, without leading or trailing backslash. Nothing is opened here.
    CRegistryKeyValueStorage(std::wstring keyPath, HKEY root);
    CRegistryKeyValueStorage(const CRegistryKeyValueStorage&) = delete;
    CRegistryKeyValueStorage& operator=(const CRegistryKeyValueStorage&) = delete;

    std::optional<bool> GetBool(const std::wstring& name) const override;
    std::optional<std::uint32_t> GetDword(const std::wstring& name) const override;
    std::optional<std::wstring> GetString(const std::wstring& name) const override;
    std::optional<std::string> GetNarrowString(const std::wstring& name) const override;
    void SetBool(const std::wstring& name, bool value) override;
    void SetDword(const std::wstring& name, std::uint32_t value) override;
    void SetString(const std::wstring& name, const std::wstring& value) override;
    void SetNarrowString(const std::wstring& name, const std::string& value) override;
    void DeleteValue(const std::wstring& name) override;
    std::unique_ptr<IKeyValueStorage> OpenSubStorage(const std::wstring& name) const override;
    bool IsDwordEqual(const std::wstring& name, std::uint32_t value) const override;

    const std::wstring& KeyPath() const { return keyPath_; }
    HKEY Root() const { return root_; }

private:
    void Write(const std::wstring& name, DWORD type, const void* data, std::size_t size);

    std::wstring keyPath_;
    HKEY root_;
};

}  // namespace storage
}  // namespace corvaneutils
