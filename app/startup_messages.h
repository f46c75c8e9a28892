#pragma once
// The message boxes of the start-up code, which come before (and without) the product information
// and the wizard: they resolve the configured product themselves.

#include <string>

namespace app {

// "{PRODUCT} Setup" with the configured product's full name and version. Reads the product id from
// the string table each time; throws "invalid product" / "unknown product" when it is not usable.
std::wstring GetStartupCaption();
// "{PRODUCT} Setup" with the maker's name alone: the caption when the configured product is unusable.
std::wstring GetFallbackStartupCaption();
// The operating-system warning for a Windows name and a required service pack, naming the
// configured product without version. Throws like GetStartupCaption.
std::wstring FormatServicePackMessage(const std::wstring& windowsName, int servicePack);

// Error box (error icon, OK) and warning box (warning icon, OK) without owner, under the start-up
// caption. They throw what computing the caption throws, before any box is shown.
void ShowStartupError(const std::wstring& text);
void ShowStartupWarning(const std::wstring& text);

}  // namespace app
