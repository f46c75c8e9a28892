#pragma once
// The two message boxes of the start-up code, which exist before (and without) the wizard.

#include <string>

namespace libi18nlite {

// The caption of the start-up boxes: "{PRODUCT} Setup" with the product's name and version.
std::wstring GetStartupCaption();
// The operating-system warning ("CHECK_WINDOWS_SP") for a Windows name and a required service pack.
std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack);

// Error box (icon 0x10) and warning box (icon 0x30) without owner, under the start-up caption.
// They throw what computing the caption throws, before any box is shown.
void ShowStartupError(const std::wstring& text);
void ShowStartupWarning(const std::wstring& text);

}  // namespace libi18nlite
