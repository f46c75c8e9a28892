#include "platform/file_write.h"

namespace platform {
namespace {

class KernelFileWrite final : public IFileWrite {
public:
    HANDLE Create(const std::wstring& path, DWORD access, DWORD share, DWORD disposition, DWORD attributes) override {
        return ::CreateFileW(path.c_str(), access, share, nullptr, disposition, attributes, nullptr);
    }
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override {
        return ::WriteFile(file, data, size, written, nullptr);
    }
    BOOL ReadAt(HANDLE file, ULONGLONG offset, void* buffer, DWORD size, DWORD* read) override {
        OVERLAPPED at{};
        at.Offset = static_cast<DWORD>(offset);
        at.OffsetHigh = static_cast<DWORD>(offset >> 32);
        return ::ReadFile(file, buffer, size, read, &at);
    }
};

}  // namespace

template <>
IFileWrite& RealService<IFileWrite>() {
    static KernelFileWrite real;
    return real;
}

}  // namespace platform
