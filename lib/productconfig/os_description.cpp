#include "lib/productconfig/os_description.h"

#include "lib/i18n/placeholders.h"
#include "lib/productconfig/registry_reading.h"
#include "platform/file_system.h"
#include "platform/number_text.h"
#include "platform/os_version.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "platform/version_resource.h"

#include <climits>
#include <cstdint>
#include <cwchar>
#include <vector>

namespace productconfig {
namespace {

const wchar_t kWindowsVersionKey[] = L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion";
const wchar_t kTemplate[] = L"{OS_NAME} {OS_SERVICE_PACK} {SYSTEM_TYPE} [Version: {OS_FULL_VERSION}]";

// A version number written by ReadRegistryText as hexadecimal; empty when characters are left over
// or the value sits at a clamped end of the signed range.
std::optional<long> ParseHexVersionNumber(const std::wstring& text) {
    wchar_t* end = nullptr;
    const long value = std::wcstol(text.c_str(), &end, 16);
    if (end == nullptr || *end != L'\0' || value == LONG_MAX || value == LONG_MIN) return std::nullopt;
    return value;
}

}  // namespace

const OsNameRow kOsNameTable[13] = {
    {4, 0, L"Windows 95"},
    {4, 10, L"Windows 98"},
    {4, 90, L"Windows ME"},
    {3, 51, L"Windows 3.51"},
    {4, 0, L"Windows NT 4.0"},
    {5, 0, L"Windows 2000"},
    {5, 1, L"Windows XP"},
    {5, 2, L"Windows Server 2003 family"},
    {6, 0, L"Windows Vista"},
    {6, 1, L"Windows 7"},
    {6, 2, L"Windows 8"},
    {6, 3, L"Windows 8.1"},
    {10, 0, L"Windows 10"},
};

std::wstring LookUpOsName(DWORD major, DWORD minor, const std::wstring& fallback) {
    for (const auto& row : kOsNameTable)
        if (row.major == major && row.minor == minor) return row.name;
    return fallback;
}

std::optional<OsInfo> ReadOsInfoFromRegistry() {
    using corvaneutils::storage::ReadRegistryText;
    platform::UniqueRegKey key;
    if (platform::Service<platform::IRegistry>().OpenKey(HKEY_LOCAL_MACHINE, kWindowsVersionKey,
                                                         KEY_READ | KEY_WOW64_64KEY, key) != ERROR_SUCCESS)
        return std::nullopt;

    // Windows 10 and later keep the true version in two numbers; "CurrentVersion" stays at 6.3.
    const std::wstring majorText = ReadRegistryText(key.get(), L"CurrentMajorVersionNumber", std::wstring());
    const std::wstring minorText = ReadRegistryText(key.get(), L"CurrentMinorVersionNumber", std::wstring());
    std::wstring version;
    if (!majorText.empty() && !minorText.empty()) {
        const auto major = ParseHexVersionNumber(majorText);
        const auto minor = ParseHexVersionNumber(minorText);
        if (!major || !minor) return std::nullopt;
        version = platform::DecimalText(*major) + L"." + platform::DecimalText(*minor);
    } else {
        version = ReadRegistryText(key.get(), L"CurrentVersion", std::wstring());
    }
    const std::wstring build = ReadRegistryText(key.get(), L"CurrentBuild", std::wstring());
    const std::wstring productName = ReadRegistryText(key.get(), L"ProductName", std::wstring());
    if (version.empty() || build.empty() || productName.empty()) return std::nullopt;

    OsInfo info;
    info.name = productName;
    info.fullVersion = version + L"." + build;
    info.servicePack = ReadRegistryText(key.get(), L"CSDVersion", std::wstring());
    return info;
}

std::optional<OsInfo> ReadOsInfoFromUser32() {
    return ReadOsInfoFromFileVersion(platform::GetSystemDirectoryPath() + L"\\user32.dll");
}

std::optional<OsInfo> ReadOsInfoFromFileVersion(const std::wstring& path) {
    const DWORD size = platform::GetFileVersionInfoSizeOf(path);
    std::vector<std::uint8_t> block;
    if (size == 0 || !platform::ReadFileVersionInfo(path, size, block)) return std::nullopt;
    const auto fixed = platform::QueryFixedFileInfo(block);
    if (!fixed) return std::nullopt;
    const int major = HIWORD(fixed->dwProductVersionMS);
    const int minor = LOWORD(fixed->dwProductVersionMS);
    const int third = LOWORD(fixed->dwProductVersionLS);
    const std::wstring fullVersion = platform::DecimalText(major) + L"." + platform::DecimalText(minor) + L"." +
                                     platform::DecimalText(third);
    return OsInfo{LookUpOsName(major, minor, L"Windows"), std::wstring(), fullVersion};
}

OsInfo ReadOsInfoFromVersionApi() {
    platform::OsVersion version;
    if (!platform::Service<platform::IOsVersion>().GetVersion(version)) version = platform::OsVersion();
    return OsInfo{LookUpOsName(version.major, version.minor, L"<Unrecognized OS version>"), version.servicePackText,
                  platform::DecimalText(version.major) + L"." + platform::DecimalText(version.minor) + L"." +
                      platform::DecimalText(version.build)};
}

std::wstring GetOsDescription() {
    std::optional<OsInfo> info = ReadOsInfoFromRegistry();
    if (!info) info = ReadOsInfoFromUser32();
    if (!info) info = ReadOsInfoFromVersionApi();

    const std::optional<bool> wow64 = platform::Service<platform::IOsVersion>().IsWow64Process();
    const std::wstring systemType = wow64 ? (*wow64 ? L"64-bit" : L"32-bit") : L"";

    // In this order, not in the placeholders' alphabetical one: a name may hold a later placeholder.
    std::wstring description = kTemplate;
    libi18nlite::ReplaceAllInPlace(description, L"{OS_NAME}", info->name);
    libi18nlite::ReplaceAllInPlace(description, L"{OS_SERVICE_PACK}", info->servicePack);
    libi18nlite::ReplaceAllInPlace(description, L"{OS_FULL_VERSION}", info->fullVersion);
    libi18nlite::ReplaceAllInPlace(description, L"{SYSTEM_TYPE}", systemType);
    return description;
}

}  // namespace productconfig
