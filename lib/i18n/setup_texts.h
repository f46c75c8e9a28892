#pragma once
// The installer's own texts that name the product: the setup caption and the operating-system
// warning. They take the product's name from the caller, so that they need no product information.

#include <string>

namespace libi18nlite {

// "{PRODUCT} Setup" looked up and filled with `productName`: the caption of the installer's boxes
// and of its wizard.
std::wstring FormatSetupCaption(const std::wstring& productName);

// "CHECK_WINDOWS_SP" looked up and filled in the order {PRODUCT} (`productName`), {SP_VERSION}
// (`servicePack` in decimal) and {WINDOWS_NAME}.
std::wstring FormatServicePackWarning(const std::wstring& productName, const std::wstring& windowsName,
                                      int servicePack);

}  // namespace libi18nlite
