#include "lib/i18n/startup_messages.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_table.h"
#include "platform/message_box.h"

namespace libi18nlite {

namespace {

constexpr wchar_t kProductPlaceholder[] = L"{PRODUCT}";
constexpr wchar_t kCaptionId[] = L"{PRODUCT} Setup";

// The start-up boxes may come before the product information exists, so they resolve the
// configured product themselves.
productconfig::ProductCode ConfiguredProduct() {
    return productconfig::ProductCodeFromId(productconfig::ReadSettingText(productconfig::kProductIdSettingId));
}

}  // namespace

std::wstring GetStartupCaption() {
    const std::wstring name =
        productconfig::GetProductFullNameWithVersion(ConfiguredProduct(), productconfig::kProductVersionText);
    return ReplaceAll(Translate(kCaptionId), kProductPlaceholder, name);
}

std::wstring GetFallbackStartupCaption() { return ReplaceAll(Translate(kCaptionId), kProductPlaceholder, L"Corvane"); }

std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack) {
    const PlaceholderMap placeholders = {
        {L"{PRODUCT}", productconfig::GetProductFullName(ConfiguredProduct())},
        {L"{WINDOWS_NAME}", windowsName},
        {L"{SP_VERSION}", std::to_wstring(servicePack)},
    };
    return ApplyPlaceholders(Translate(L"CHECK_WINDOWS_SP"), placeholders);
}

void ShowStartupError(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void ShowStartupWarning(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

int ShowWizardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
    return platform::ShowMessageBoxInAppContext(owner, text, caption, style);
}

}  // namespace libi18nlite
