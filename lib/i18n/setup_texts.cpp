#include "lib/i18n/setup_texts.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/number_text.h"

namespace libi18nlite {

std::wstring FormatSetupCaption(const std::wstring& productName) {
    return ReplaceAll(Translate(L"{PRODUCT} Setup"), L"{PRODUCT}", productName);
}

std::wstring FormatServicePackWarning(const std::wstring& productName, const std::wstring& windowsName,
                                      int servicePack) {
    const PlaceholderMap placeholders = {
        {L"{PRODUCT}", productName},
        {L"{WINDOWS_NAME}", windowsName},
        {L"{SP_VERSION}", platform::DecimalText(servicePack)},
    };
    return ApplyPlaceholders(Translate(L"CHECK_WINDOWS_SP"), placeholders);
}

}  // namespace libi18nlite
