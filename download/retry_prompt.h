#pragma once
// What the download's retry prompt needs of its owner. The prompt is a modal message box, shown from
// the download's worker thread through platform::IMessageBox.

#include <windows.h>

#include <string>

namespace libminiinstaller {

// The window the prompt is modal to and the caption it carries. The wizard's controller provides
// both; they are read from the worker thread, once per prompt.
class IRetryPromptOwner {
public:
    virtual ~IRetryPromptOwner() = default;
    virtual std::wstring GetCaption() = 0;
    virtual HWND GetSheetWindow() = 0;
};

}  // namespace libminiinstaller
