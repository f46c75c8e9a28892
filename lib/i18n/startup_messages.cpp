#include "lib/i18n/startup_messages.h"

#include "lib/i18n/catalog.h"
#include "platform/message_box.h"

namespace libi18nlite {

// The product's name is not resolved here yet; the caption keeps its placeholder until the product
// table is in place.
std::wstring GetStartupCaption() { return Translate(L"{PRODUCT} Setup"); }

std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack) {
    std::wstring text = Translate(L"CHECK_WINDOWS_SP");
    (void)windowsName;
    (void)servicePack;
    return text;
}

void ShowStartupError(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONERROR);
}

void ShowStartupWarning(const std::wstring& text) {
    const std::wstring caption = GetStartupCaption();
    platform::ShowMessageBox(nullptr, text, caption, MB_OK | MB_ICONWARNING);
}

}  // namespace libi18nlite
