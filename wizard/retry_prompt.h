#pragma once
// The wizard's answer to the download's retry question: a modal message box with Retry and Cancel,
// shown from the download's worker thread through platform::IMessageBox.

#include "download/retry_question.h"

#include <windows.h>

#include <string>

namespace libminiinstaller {

// The window the prompt is modal to and the caption it carries. Read from the download's worker
// thread, once per prompt, so an owner gives values that the user-interface thread does not change
// while a download runs.
class IRetryPromptOwner {
public:
    virtual ~IRetryPromptOwner() = default;
    virtual std::wstring GetCaption() = 0;
    virtual HWND GetSheetWindow() = 0;
};

// The question that shows the translated IDS_INSTALLER_FAILED_TO_DOWNLOAD box with Retry and Cancel,
// modal to the owner's sheet window, with the owner's caption. True for Retry only: a box that could
// not be shown (its owner window gone) is no Retry, since retrying without the user would never end.
// `owner` is not copied and must outlive the question.
RetryQuestion MakeRetryPrompt(IRetryPromptOwner& owner);

}  // namespace libminiinstaller
