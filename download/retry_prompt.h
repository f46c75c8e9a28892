#pragma once
// The prompt a download shows after a transfer error: Retry or Cancel, in a modal message box owned
// by the wizard's window. It is shown from the download's worker thread.

#include <windows.h>

#include <functional>
#include <string>

namespace libminiinstaller {

// What the prompt needs of its owner: the window it is modal to and the caption it carries. The
// wizard's controller provides both; they are read from the worker thread, once per prompt.
class IRetryPromptOwner {
public:
    virtual ~IRetryPromptOwner() = default;
    virtual std::wstring GetCaption() = 0;
    virtual HWND GetSheetWindow() = 0;
};

// Shows the prompt: a message box with the error icon and Retry/Cancel buttons. Returns the button
// pressed (IDRETRY or IDCANCEL). Any thread may call it.
int ShowRetryPrompt(HWND owner, const std::wstring& text, const std::wstring& caption);

// Replaces the message box for tests: the replacement receives what the box would show (owner,
// text, caption, style) and returns the button "pressed". Restored when the guard is destroyed.
using RetryPromptFunction = std::function<int(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style)>;

class [[nodiscard]] RetryPromptOverride {
public:
    explicit RetryPromptOverride(RetryPromptFunction replacement);
    ~RetryPromptOverride();
    RetryPromptOverride(const RetryPromptOverride&) = delete;
    RetryPromptOverride& operator=(const RetryPromptOverride&) = delete;

private:
    RetryPromptFunction previous_;
};

RetryPromptOverride SetRetryPromptForTesting(RetryPromptFunction replacement);

}  // namespace libminiinstaller
