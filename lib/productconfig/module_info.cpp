#include "lib/productconfig/module_info.h"

#include "platform/number_text.h"
#include "platform/version_resource.h"

#include <cstring>
#include <optional>
#include <system_error>
#include <vector>

namespace productconfig {

namespace {

constexpr DWORD kLongPathCapacity = 32768;
constexpr DWORD kShortPathCapacity = MAX_PATH;
constexpr WORD kPrimaryLanguageMask = 0x3FF;
constexpr WORD kEnglish = 0x09;

[[noreturn]] void ThrowLastError(const char* step) {
    throw std::system_error(static_cast<int>(::GetLastError()), std::system_category(), step);
}

// The fixed part's product version; stays 0.0.0.0 whenever the block cannot be read.
VersionNumber ReadProductVersion(HMODULE module) {
    VersionNumber version;
    const std::wstring path = platform::GetModuleFileNameOf(module, kLongPathCapacity);
    const DWORD size = platform::GetFileVersionInfoSizeOf(path);
    if (size == 0) return version;
    std::vector<std::uint8_t> block;
    if (!platform::ReadFileVersionInfo(path, size, block)) return version;
    const std::optional<VS_FIXEDFILEINFO> fixed = platform::QueryFixedFileInfo(block);
    if (!fixed) return version;
    version.major = HIWORD(fixed->dwProductVersionMS);
    version.minor = LOWORD(fixed->dwProductVersionMS);
    version.build = HIWORD(fixed->dwProductVersionLS);
    version.revision = LOWORD(fixed->dwProductVersionLS);
    return version;
}

std::wstring ReadProductName(HMODULE module) {
    const std::wstring path = platform::GetModuleFileNameOf(module, kShortPathCapacity);
    if (path.empty()) ThrowLastError("GetModuleFileName() failed");
    const DWORD size = platform::GetFileVersionInfoSizeOf(path);
    if (size == 0) ThrowLastError("GetFileVersionInfoSize() failed");
    std::vector<std::uint8_t> block;
    if (!platform::ReadFileVersionInfo(path, size, block)) ThrowLastError("GetFileVersionInfo() failed");

    const void* translations = nullptr;
    UINT translationBytes = 0;
    if (!platform::QueryVersionValue(block, L"\\VarFileInfo\\Translation", translations, translationBytes)) {
        ThrowLastError("VerQueryValue() failed");
    }

    std::wstring name;
    for (UINT offset = 0; offset + 4 <= translationBytes; offset += 4) {
        WORD pair[2];  // language, code page
        std::memcpy(pair, static_cast<const std::uint8_t*>(translations) + offset, sizeof pair);
        const std::wstring subBlock =
            L"\\StringFileInfo\\" + platform::HexText(pair[0], 4) + platform::HexText(pair[1], 4) + L"\\ProductName";
        const void* value = nullptr;
        UINT length = 0;  // characters, terminator included
        if (!platform::QueryVersionValue(block, subBlock, value, length) || length == 0) {
            ThrowLastError("GetVersionValue() failed");
        }
        const wchar_t* text = static_cast<const wchar_t*>(value);
        name.assign(text, wcsnlen(text, length));
        if ((pair[0] & kPrimaryLanguageMask) == kEnglish) break;
    }
    return name;
}

}  // namespace

ModuleInfo ReadModuleInfo(HMODULE module) {
    ModuleInfo info;
    info.productVersion = ReadProductVersion(module);
    info.productName = ReadProductName(module);
    return info;
}

}  // namespace productconfig
