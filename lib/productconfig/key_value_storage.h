#pragma once
// Named values under one place, read and written as booleans, 32-bit numbers and strings. Absence
// is a normal answer: reads give an empty optional, writes that fail are silent. An empty name is
// the place's default value.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace corvaneutils {
namespace storage {

class IKeyValueStorage {
public:
    virtual ~IKeyValueStorage() = default;

    // Absent when GetDword is absent; otherwise whether the number is not 0.
    virtual std::optional<bool> GetBool(const std::wstring& name) const = 0;
    // Absent when the value is missing or unreadable, and also when it reads as 0xFFFFFFFF.
    virtual std::optional<std::uint32_t> GetDword(const std::wstring& name) const = 0;
    // Absent when the value is missing or unreadable, and also when its text is empty.
    virtual std::optional<std::wstring> GetString(const std::wstring& name) const = 0;
    // GetString as UTF-8.
    virtual std::optional<std::string> GetNarrowString(const std::wstring& name) const = 0;
    virtual void SetBool(const std::wstring& name, bool value) = 0;
    virtual void SetDword(const std::wstring& name, std::uint32_t value) = 0;
    virtual void SetString(const std::wstring& name, const std::wstring& value) = 0;
    // `value` is UTF-8; a leading byte-order mark is dropped.
    virtual void SetNarrowString(const std::wstring& name, const std::string& value) = 0;
    virtual void DeleteValue(const std::wstring& name) = 0;
    // A new storage for the subkey `name`, owned by the caller.
    virtual std::unique_ptr<IKeyValueStorage> OpenSubStorage(const std::wstring& name) const = 0;
    // True when GetDword is present and equals `value`, or is absent and `value` is 0.
    virtual bool IsDwordEqual(const std::wstring& name, std::uint32_t value) const = 0;
};

}  // namespace storage
}  // namespace corvaneutils
