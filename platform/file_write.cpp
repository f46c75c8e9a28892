#include "platform/file_write.h"

namespace platform {

HANDLE CreateFileHandle(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) {
    return ::CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
}

BOOL WriteToFile(HANDLE file, const void* data, DWORD size, DWORD* written) {
    return ::WriteFile(file, data, size, written, nullptr);
}

}  // namespace platform
