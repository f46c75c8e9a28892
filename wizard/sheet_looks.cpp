#include "wizard/sheet_looks.h"

#include "lib/i18n/placeholders.h"
#include "lib/i18n/setup_texts.h"

#include <utility>

namespace libminiinstaller {

#if defined(__i386__)
// The sheet description's size on the 32-bit program that ships.
static_assert(sizeof(PROPSHEETHEADERW) == 52, "PROPSHEETHEADERW of a 32-bit program");
#endif

CSheetLooks::CSheetLooks(HINSTANCE module, std::wstring productName)
    : chrome_(module), productName_(std::move(productName)), caption_(libi18nlite::FormatSetupCaption(productName_)) {}

void CSheetLooks::PrepareSheet(PROPSHEETHEADERW& header) {
    // The pictures are the pages' own bitmap controls; the sheet is given names it finds nothing for.
    header.pszbmWatermark = L"";
    header.pszbmHeader = L"";
    header.pszCaption = L"";
}

void CSheetLooks::FitToSheet(const platform::ui::PropertySheet& sheet) {
    if (chrome_.NormaliseClientSize(sheet)) return;
    chrome_.RebuildPictures(sheet);
    if (const HWND page = sheet.CurrentPageWindow()) platform::ui::Window(page).Invalidate();
}

void CSheetLooks::TranslateWindowText(HWND window) const {
    const platform::ui::Window target(window);
    target.SetText(libi18nlite::ReplaceAll(target.Text(), L"{PRODUCT}", productName_));
}

}  // namespace libminiinstaller
