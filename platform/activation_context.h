#pragma once
// The activation context of a module's application manifest (resource type 24, id 1), so that
// windows created on its behalf get the controls the manifest asks for.

#include "platform/unique_handle.h"

#include <windows.h>

namespace platform {

inline HANDLE InvalidActCtxHandle() noexcept { return INVALID_HANDLE_VALUE; }
using UniqueActCtx = UniqueHandle<HandleTraits<HANDLE, InvalidActCtxHandle, &::ReleaseActCtx>>;

// Activates the manifest's context of `module` for the lifetime of the object (CreateActCtxW,
// ActivateActCtx; DeactivateActCtx, ReleaseActCtx). When the module carries no manifest, or the
// system refuses, nothing is activated and the current context stays in force.
class ScopedModuleActivationContext {
public:
    explicit ScopedModuleActivationContext(HMODULE module);
    ~ScopedModuleActivationContext();
    ScopedModuleActivationContext(const ScopedModuleActivationContext&) = delete;
    ScopedModuleActivationContext& operator=(const ScopedModuleActivationContext&) = delete;

    bool active() const { return cookie_ != 0; }

private:
    UniqueActCtx context_;
    ULONG_PTR cookie_ = 0;
};

}  // namespace platform
