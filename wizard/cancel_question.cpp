#include "wizard/cancel_question.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/message_box.h"

namespace libminiinstaller {

namespace {

constexpr wchar_t kCancelQuestionId[] = L"Are you sure you want to cancel {PRODUCT} installation?";

}  // namespace

bool AskToCancel(HWND sheet, const IWizardLooks& looks) {
    const std::wstring question =
        libi18nlite::ReplaceAll(libi18nlite::Translate(kCancelQuestionId), L"{PRODUCT}", looks.GetProductName());
    return platform::ShowMessageBoxInAppContext(sheet, question, looks.GetCaption(), MB_YESNO | MB_ICONQUESTION) ==
           IDYES;
}

}  // namespace libminiinstaller
