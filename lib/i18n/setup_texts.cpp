#include "lib/i18n/setup_texts.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"

namespace libi18nlite {

std::wstring FormatSetupCaption(const std::wstring& productName) {
    return ReplaceAll(Translate(L"{PRODUCT} Setup"), L"{PRODUCT}", productName);
}

std::wstring FormatServicePackWarning(const std::wstring& productName, const std::wstring& windowsName,
                                      int servicePack) {
    const PlaceholderMap placeholders = {
        {L"{PRODUCT}", productName},
        {L"{WINDOWS_NAME}", windowsName},
        {L"{SP_VERSION}", std::to_wstring(servicePack)},
    };
    return ApplyPlaceholders(Translate(L"CHECK_WINDOWS_SP"), placeholders);
}

}  // namespace libi18nlite
