#include "platform/message_box.h"

#include "platform/activation_context.h"

namespace platform {
namespace {

class UserMessageBox final : public IMessageBox {
public:
    int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style, WORD language) override {
        return ::MessageBoxExW(owner, text.c_str(), caption.c_str(), style, language);
    }
};

}  // namespace

template <>
IMessageBox& RealService<IMessageBox>() {
    static UserMessageBox real;
    return real;
}

int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    return Service<IMessageBox>().Show(owner, text, caption, style, 0);
}

int ShowMessageBoxInAppContext(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    ScopedModuleActivationContext context(::GetModuleHandleW(nullptr));
    return Service<IMessageBox>().Show(owner, text, caption, style, 0);
}

}  // namespace platform
