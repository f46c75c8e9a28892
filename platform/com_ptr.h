#pragma once
// Owns one reference to a COM object: released once, when the owner goes.

#include <objbase.h>

#include <memory>

namespace platform {

template <class T>
struct ComRelease {
    void operator()(T* object) const { object->Release(); }
};

template <class T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

// CoCreateInstance of an in-process object, asked for `T` through `iid`; null where the system has
// no such object or it does not answer to `T`.
template <class T>
ComPtr<T> CreateInProcess(REFCLSID classId, REFIID iid) {
    T* raw = nullptr;
    if (FAILED(::CoCreateInstance(classId, nullptr, CLSCTX_INPROC_SERVER, iid, reinterpret_cast<void**>(&raw)))) {
        return nullptr;
    }
    return ComPtr<T>(raw);
}

}  // namespace platform
