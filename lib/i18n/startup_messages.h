#pragma once
// The message boxes of the start-up code, which exist before (and without) the product information
// and the wizard, and the convention of the wizard's own boxes.

#include <windows.h>

#include <string>

namespace libi18nlite {

// "{PRODUCT} Setup" with the configured product's full name and version. Reads the product id from
// the string table each time; throws "invalid product" / "unknown product" when it is not usable.
std::wstring GetStartupCaption();
// "{PRODUCT} Setup" with the maker's name alone: the caption when the configured product is unusable.
std::wstring GetFallbackStartupCaption();
// The operating-system warning ("CHECK_WINDOWS_SP") for a Windows name and a required service pack,
// naming the configured product without version. Throws like GetStartupCaption.
std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack);

// Error box (style 0x10) and warning box (style 0x30) without owner, under the start-up caption.
// They throw what computing the caption throws, before any box is shown.
void ShowStartupError(const std::wstring& text);
void ShowStartupWarning(const std::wstring& text);

// A box of the wizard: owned by `owner`, under the wizard's caption, in the executable's activation
// context. Returns the button pressed.
int ShowWizardMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

}  // namespace libi18nlite
