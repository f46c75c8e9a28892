#include "app/startup_messages.h"

#include "lib/i18n/setup_texts.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_table.h"
#include "platform/message_box.h"

namespace app {

namespace {

productconfig::ProductCode ConfiguredProduct() {
    return productconfig::ProductCodeFromId(productconfig::ReadSettingText(productconfig::kProductIdSettingId));
}

}  // namespace

std::wstring GetStartupCaption() {
    return libi18nlite::FormatSetupCaption(
        productconfig::GetProductFullNameWithVersion(ConfiguredProduct(), productconfig::kProductVersionText));
}

std::wstring GetFallbackStartupCaption() { return libi18nlite::FormatSetupCaption(L"Corvane"); }

std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack) {
    return libi18nlite::FormatServicePackWarning(productconfig::GetProductFullName(ConfiguredProduct()), windowsName,
                                                 servicePack);
}

void ShowStartupError(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void ShowStartupWarning(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

}  // namespace app
