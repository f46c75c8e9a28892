#pragma once
// One owner for every kind of Windows handle. Each kind is a traits type naming its handle type,
// its invalid value and its close function; the aliases at the end of the platform headers
// (for example `UniqueRegKey`, `UniqueInternetHandle`, `UniqueMsiHandle`) use it.
//
// Closing never changes the thread's last error, so an error path may still read the code of the
// call that failed after an owner has gone out of scope.

#include <windows.h>

#include <utility>

namespace platform {

template <typename Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : handle_(handle) {}
    ~UniqueHandle() { reset(); }

    UniqueHandle(UniqueHandle&& other) noexcept : handle_(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        if (this != &other) reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;

    Handle get() const noexcept { return handle_; }
    bool valid() const noexcept { return handle_ != Traits::Invalid(); }
    explicit operator bool() const noexcept { return valid(); }

    // Gives up ownership without closing.
    Handle release() noexcept { return std::exchange(handle_, Traits::Invalid()); }

    // Closes the current handle (if any) and takes `handle`.
    void reset(Handle handle = Traits::Invalid()) noexcept {
        Handle old = std::exchange(handle_, handle);
        if (old != Traits::Invalid()) {
            const DWORD lastError = ::GetLastError();
            Traits::Close(old);
            ::SetLastError(lastError);
        }
    }

    // For out-parameters: closes the current handle first.
    Handle* put() noexcept {
        reset();
        return &handle_;
    }

private:
    Handle handle_ = Traits::Invalid();
};

// Traits for the common shape "a handle type, an invalid value, a close function".
template <typename H, H (*InvalidValue)(), auto CloseFunction>
struct HandleTraits {
    using Handle = H;
    static Handle Invalid() noexcept { return InvalidValue(); }
    static void Close(Handle handle) noexcept { CloseFunction(handle); }
};

template <typename H>
constexpr H NullHandle() noexcept { return H{}; }
inline HANDLE InvalidFileHandle() noexcept { return INVALID_HANDLE_VALUE; }

using UniqueKernelHandle = UniqueHandle<HandleTraits<HANDLE, NullHandle<HANDLE>, &::CloseHandle>>;
using UniqueFileHandle = UniqueHandle<HandleTraits<HANDLE, InvalidFileHandle, &::CloseHandle>>;
using UniqueFindHandle = UniqueHandle<HandleTraits<HANDLE, InvalidFileHandle, &::FindClose>>;
using UniqueRegKey = UniqueHandle<HandleTraits<HKEY, NullHandle<HKEY>, &::RegCloseKey>>;
using UniqueModule = UniqueHandle<HandleTraits<HMODULE, NullHandle<HMODULE>, &::FreeLibrary>>;
using UniqueGdiObject = UniqueHandle<HandleTraits<HGDIOBJ, NullHandle<HGDIOBJ>, &::DeleteObject>>;
using UniqueFont = UniqueHandle<HandleTraits<HFONT, NullHandle<HFONT>, &::DeleteObject>>;
using UniqueBitmap = UniqueHandle<HandleTraits<HBITMAP, NullHandle<HBITMAP>, &::DeleteObject>>;
using UniqueIcon = UniqueHandle<HandleTraits<HICON, NullHandle<HICON>, &::DestroyIcon>>;
using UniqueMemoryDc = UniqueHandle<HandleTraits<HDC, NullHandle<HDC>, &::DeleteDC>>;
using UniqueLocalMemory = UniqueHandle<HandleTraits<HLOCAL, NullHandle<HLOCAL>, &::LocalFree>>;

}  // namespace platform
