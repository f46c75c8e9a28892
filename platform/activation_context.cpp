#include "platform/activation_context.h"

namespace platform {

ScopedModuleActivationContext::ScopedModuleActivationContext(HMODULE module) {
    ACTCTXW description = {};
    description.cbSize = sizeof description;
    description.dwFlags = ACTCTX_FLAG_HMODULE_VALID | ACTCTX_FLAG_RESOURCE_NAME_VALID;
    description.hModule = module;
    description.lpResourceName = MAKEINTRESOURCEW(1);
    context_.reset(::CreateActCtxW(&description));
    if (context_ && !::ActivateActCtx(context_.get(), &cookie_)) cookie_ = 0;
}

ScopedModuleActivationContext::~ScopedModuleActivationContext() {
    if (cookie_ != 0) ::DeactivateActCtx(0, cookie_);
}

}  // namespace platform
