#include "download/retry_prompt.h"

#include "platform/message_box.h"

#include <mutex>
#include <utility>

namespace libminiinstaller {
namespace {

std::mutex& OverrideLock() {
    static std::mutex lock;
    return lock;
}

RetryPromptFunction& CurrentOverride() {
    static RetryPromptFunction replacement;
    return replacement;
}

}  // namespace

int ShowRetryPrompt(HWND owner, const std::wstring& text, const std::wstring& caption) {
    constexpr UINT kStyle = MB_ICONERROR | MB_RETRYCANCEL;
    RetryPromptFunction replacement;
    {
        std::lock_guard<std::mutex> hold(OverrideLock());
        replacement = CurrentOverride();
    }
    if (replacement) return replacement(owner, text, caption, kStyle);
    return platform::ShowMessageBox(owner, text, caption, kStyle);
}

RetryPromptOverride::RetryPromptOverride(RetryPromptFunction replacement) {
    std::lock_guard<std::mutex> hold(OverrideLock());
    previous_ = std::exchange(CurrentOverride(), std::move(replacement));
}

RetryPromptOverride::~RetryPromptOverride() {
    std::lock_guard<std::mutex> hold(OverrideLock());
    CurrentOverride() = std::move(previous_);
}

RetryPromptOverride SetRetryPromptForTesting(RetryPromptFunction replacement) {
    return RetryPromptOverride(std::move(replacement));
}

}  // namespace libminiinstaller
