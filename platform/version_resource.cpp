#include "platform/version_resource.h"

#include "platform/system_module.h"

#include <cstring>

namespace platform {

namespace {

// The system folder's version.dll, loaded on first use.
struct VersionLibrary {
    const SystemModule module{L"version.dll"};
    const SystemFunction<decltype(&::GetFileVersionInfoSizeW)> getFileVersionInfoSize{module,
                                                                                      "GetFileVersionInfoSizeW"};
    const SystemFunction<decltype(&::GetFileVersionInfoW)> getFileVersionInfo{module, "GetFileVersionInfoW"};
    const SystemFunction<decltype(&::VerQueryValueW)> verQueryValue{module, "VerQueryValueW"};
};

const VersionLibrary& Version() {
    static const VersionLibrary library;
    return library;
}

}  // namespace

std::wstring GetModuleFileNameOf(HMODULE module, DWORD capacity) {
    std::wstring name(capacity, L'\0');
    const DWORD length = ::GetModuleFileNameW(module, &name[0], capacity);
    name.resize(length);
    return name;
}

DWORD GetFileVersionInfoSizeOf(const std::wstring& path) {
    DWORD ignored = 0;
    return Version().getFileVersionInfoSize(path.c_str(), &ignored);
}

bool ReadFileVersionInfo(const std::wstring& path, DWORD size, std::vector<std::uint8_t>& block) {
    block.assign(size, 0);
    return Version().getFileVersionInfo(path.c_str(), 0, size, block.data()) != FALSE;
}

bool QueryVersionValue(std::vector<std::uint8_t>& block, const std::wstring& subBlock, const void*& value,
                       UINT& length) {
    void* found = nullptr;
    length = 0;
    const BOOL ok = Version().verQueryValue(block.data(), subBlock.c_str(), &found, &length);
    value = found;
    return ok != FALSE && found != nullptr;
}

std::optional<VS_FIXEDFILEINFO> QueryFixedFileInfo(std::vector<std::uint8_t>& block) {
    const void* value = nullptr;
    UINT length = 0;
    if (block.empty() || !QueryVersionValue(block, L"\\", value, length) || !value ||
        length < sizeof(VS_FIXEDFILEINFO)) {
        return std::nullopt;
    }
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, value, sizeof(info));
    return info;
}

}  // namespace platform
