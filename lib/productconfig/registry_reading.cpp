#include "lib/productconfig/registry_reading.h"

#include "platform/number_text.h"
#include "platform/registry.h"
#include "platform/service.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <cwchar>
#include <optional>
#include <vector>

namespace corvaneutils {
namespace storage {
namespace {

constexpr DWORD kNumberBufferBytes = 131072;
constexpr std::size_t kTextBufferChars = 65536;

bool IsStringType(DWORD type) { return type == REG_SZ || type == REG_EXPAND_SZ || type == REG_MULTI_SZ; }

// The text of a string value: up to its first zero, never past the bytes the registry returned
// (stored strings need not be terminated; an odd last byte is dropped).
std::wstring TextOfStringData(const std::vector<wchar_t>& buffer, DWORD sizeInBytes) {
    const std::size_t available = std::min<std::size_t>(sizeInBytes / sizeof(wchar_t), buffer.size());
    const auto end = std::find(buffer.begin(), buffer.begin() + available, L'\0');
    return std::wstring(buffer.begin(), end);
}

// The number of a REG_DWORD value; none when the registry returned fewer than its four bytes.
std::optional<std::uint32_t> NumberOfDwordData(const std::vector<wchar_t>& buffer, DWORD sizeInBytes) {
    if (sizeInBytes < sizeof(std::uint32_t)) return std::nullopt;
    std::uint32_t number;
    std::memcpy(&number, buffer.data(), sizeof(number));
    return number;
}

std::wstring LowerHex(std::uint32_t number) {
    return platform::HexText(number);
}

std::int32_t ClampedWcstol(const wchar_t* text, int base) {
    const long value = std::wcstol(text, nullptr, base);
    // long is 32 bits on Windows, so wcstol already clamps; this keeps the rule if it ever is not.
    return static_cast<std::int32_t>(std::clamp<long>(value, INT32_MIN, INT32_MAX));
}

}  // namespace

std::uint32_t QueryDwordValue(HKEY key, const std::wstring& name, std::uint32_t defaultValue) {
    // Sized in wide characters so that a string value can be read in place.
    std::vector<wchar_t> buffer(kNumberBufferBytes / sizeof(wchar_t));
    DWORD type = REG_NONE;
    DWORD size = kNumberBufferBytes;
    if (platform::Service<platform::IRegistry>().QueryValue(key, name, type, reinterpret_cast<BYTE*>(buffer.data()),
                                                            size) != ERROR_SUCCESS)
        return defaultValue;
    if (type == REG_DWORD) return NumberOfDwordData(buffer, size).value_or(defaultValue);
    if (IsStringType(type)) return static_cast<std::uint32_t>(ParseRegistryNumber(TextOfStringData(buffer, size)));
    return defaultValue;
}

std::wstring ReadRegistryText(HKEY key, const std::wstring& name, const std::wstring& defaultValue) {
    std::vector<wchar_t> buffer(std::max(kTextBufferChars, defaultValue.size() + 1));
    const std::size_t bytes = buffer.size() * sizeof(wchar_t);
    if (bytes > MAXDWORD) return defaultValue;
    DWORD type = REG_NONE;
    DWORD size = static_cast<DWORD>(bytes);
    if (platform::Service<platform::IRegistry>().QueryValue(key, name, type, reinterpret_cast<BYTE*>(buffer.data()),
                                                            size) != ERROR_SUCCESS)
        return defaultValue;
    if (type == REG_DWORD) {
        const auto number = NumberOfDwordData(buffer, size);
        return number ? LowerHex(*number) : defaultValue;
    }
    if (IsStringType(type)) return TextOfStringData(buffer, size);
    return defaultValue;
}

std::int32_t ParseRegistryNumber(const std::wstring& text) {
    if (text.size() > 2 && text[0] == L'0' && (text[1] == L'x' || text[1] == L'X'))
        return ClampedWcstol(text.c_str() + 2, 16);
    if (text.size() > 1 && text[0] == L'#') return ClampedWcstol(text.c_str() + 1, 16);
    return ClampedWcstol(text.c_str(), 10);
}

}  // namespace storage
}  // namespace corvaneutils
