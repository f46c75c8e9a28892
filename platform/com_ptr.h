#pragma once
// Owns one reference to a COM object: released once, when the owner goes.

#include <memory>

namespace platform {

template <class T>
struct ComRelease {
    void operator()(T* object) const { object->Release(); }
};

template <class T>
using ComPtr = std::unique_ptr<T, ComRelease<T>>;

}  // namespace platform
