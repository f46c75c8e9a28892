#pragma once
// How a second start of the installer finds the wizard that already runs for the same product in
// the user's session: the wizard's window carries a mark named after the product.

#include <windows.h>

#include <string>

namespace libminiinstaller {

// The name of the marks and named objects of the wizard for `productName` (the full name with the
// version): the same in every build and language of that product.
std::wstring RunningWizardName(const std::wstring& productName);

// Marks `sheet` as the running wizard of `productName`, and takes the mark away again (before the
// sheet is destroyed).
void MarkRunningWizard(HWND sheet, const std::wstring& productName);
void UnmarkRunningWizard(HWND sheet, const std::wstring& productName);

// Brings the visible wizard of `productName` to the front; nothing when none is shown (between the
// first copy's end and its elevated copy's first page, say).
void BringRunningWizardToFront(const std::wstring& productName);

}  // namespace libminiinstaller
