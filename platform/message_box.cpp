#include "platform/message_box.h"

#include "platform/activation_context.h"

namespace platform {

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    return ::MessageBoxW(owner, text.c_str(), caption.c_str(), style);
}

int ShowMessageBoxInAppContext(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    ScopedModuleActivationContext context(::GetModuleHandleW(nullptr));
    return ::MessageBoxExW(owner, text.c_str(), caption.c_str(), style, 0);
}

}  // namespace platform
