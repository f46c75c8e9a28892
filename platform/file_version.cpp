#include "platform/file_version.h"

#include <cstring>

namespace platform {

DWORD GetFileVersionInfoSize(const std::wstring& path) {
    DWORD ignored = 0;
    return ::GetFileVersionInfoSizeW(path.c_str(), &ignored);
}

std::vector<BYTE> GetFileVersionInfo(const std::wstring& path, DWORD size) {
    std::vector<BYTE> block(size);
    if (size == 0 || !::GetFileVersionInfoW(path.c_str(), 0, size, block.data())) return {};
    return block;
}

std::optional<VS_FIXEDFILEINFO> QueryFixedFileInfo(const std::vector<BYTE>& block) {
    if (block.empty()) return std::nullopt;
    void* data = nullptr;
    UINT length = 0;
    // VerQueryValueW takes a non-const block; it only reads from it.
    if (!::VerQueryValueW(const_cast<BYTE*>(block.data()), L"\\", &data, &length) || !data ||
        length < sizeof(VS_FIXEDFILEINFO))
        return std::nullopt;
    VS_FIXEDFILEINFO info;
    std::memcpy(&info, data, sizeof(info));
    return info;
}

}  // namespace platform
