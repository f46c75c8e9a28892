#include "lib/productconfig/registry_storage.h"

#include "lib/productconfig/registry_reading.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "platform/text.h"

#include <utility>

namespace corvaneutils {
namespace storage {
namespace {

constexpr std::uint32_t kNoNumber = 0xFFFFFFFF;

}  // namespace

CRegistryKeyValueStorage::CRegistryKeyValueStorage(std::wstring keyPath, HKEY root)
    : keyPath_(std::move(keyPath)), root_(root) {}

std::optional<bool> CRegistryKeyValueStorage::GetBool(const std::wstring& name) const {
    const auto number = GetDword(name);
    if (!number) return std::nullopt;
    return *number != 0;
}

std::optional<std::uint32_t> CRegistryKeyValueStorage::GetDword(const std::wstring& name) const {
    platform::UniqueRegKey key;
    // A key that cannot be opened stays empty; the read then fails and gives the default.
    platform::Service<platform::IRegistry>().OpenKey(root_, keyPath_, KEY_READ, key);
    const std::uint32_t number = QueryDwordValue(key.get(), name, kNoNumber);
    if (number == kNoNumber) return std::nullopt;
    return number;
}

std::optional<std::wstring> CRegistryKeyValueStorage::GetString(const std::wstring& name) const {
    platform::UniqueRegKey key;
    platform::Service<platform::IRegistry>().OpenKey(root_, keyPath_, KEY_READ, key);
    std::wstring text = ReadRegistryText(key.get(), name, std::wstring());
    if (text.empty()) return std::nullopt;
    return text;
}

std::optional<std::string> CRegistryKeyValueStorage::GetNarrowString(const std::wstring& name) const {
    const auto text = GetString(name);
    if (!text) return std::nullopt;
    return platform::WideToUtf8(*text);
}

void CRegistryKeyValueStorage::SetBool(const std::wstring& name, bool value) { SetDword(name, value ? 1 : 0); }

void CRegistryKeyValueStorage::SetDword(const std::wstring& name, std::uint32_t value) {
    const DWORD number = value;
    Write(name, REG_DWORD, &number, sizeof(number));
}

void CRegistryKeyValueStorage::SetString(const std::wstring& name, const std::wstring& value) {
    // The characters and one terminating zero.
    Write(name, REG_SZ, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

void CRegistryKeyValueStorage::SetNarrowString(const std::wstring& name, const std::string& value) {
    SetString(name, platform::Utf8ToWide(value));
}

void CRegistryKeyValueStorage::DeleteValue(const std::wstring& name) {
    platform::IRegistry& registry = platform::Service<platform::IRegistry>();
    platform::UniqueRegKey key;
    if (registry.CreateKey(root_, keyPath_, KEY_READ | KEY_WRITE, key) != ERROR_SUCCESS) return;
    registry.DeleteValue(key.get(), name);
}

std::unique_ptr<IKeyValueStorage> CRegistryKeyValueStorage::OpenSubStorage(const std::wstring& name) const {
    return std::make_unique<CRegistryKeyValueStorage>(keyPath_ + L"\\" + name, root_);
}

bool CRegistryKeyValueStorage::IsDwordEqual(const std::wstring& name, std::uint32_t value) const {
    const auto number = GetDword(name);
    return number ? *number == value : value == 0;
}

void CRegistryKeyValueStorage::Write(const std::wstring& name, DWORD type, const void* data, std::size_t size) {
    // Writes are best effort by contract: a value that cannot be written is left as it was.
    if (size > MAXDWORD) return;
    platform::IRegistry& registry = platform::Service<platform::IRegistry>();
    platform::UniqueRegKey key;
    if (registry.CreateKey(root_, keyPath_, KEY_READ | KEY_WRITE, key) != ERROR_SUCCESS) return;
    registry.SetValue(key.get(), name, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size));
}

}  // namespace storage
}  // namespace corvaneutils
