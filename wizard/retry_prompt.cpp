#include "wizard/retry_prompt.h"

#include "lib/i18n/catalog.h"
#include "platform/message_box.h"
#include "platform/service.h"

namespace libminiinstaller {
namespace {

constexpr UINT kRetryPromptStyle = MB_ICONERROR | MB_RETRYCANCEL;

}  // namespace

RetryQuestion MakeRetryPrompt(IRetryPromptOwner& owner) {
    return [&owner] {
        const std::wstring text = libi18nlite::Translate(L"IDS_INSTALLER_FAILED_TO_DOWNLOAD");
        const int answer = platform::Service<platform::IMessageBox>().Show(owner.GetSheetWindow(), text,
                                                                           owner.GetCaption(), kRetryPromptStyle, 0);
        return answer == IDRETRY;
    };
}

}  // namespace libminiinstaller
