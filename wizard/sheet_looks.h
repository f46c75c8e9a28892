#pragma once
// The wizard's looks as the pages see them (IWizardLooks): the sheet's chrome with its fonts and
// pictures, the caption, and the product's name for the texts. The sheet's owner passes it the
// sheet's messages that change them. User-interface thread only.

#include "platform/ui/property_sheet.h"
#include "platform/ui/window.h"
#include "wizard/sheet_chrome.h"
#include "wizard/wizard_looks.h"

#include <windows.h>
#include <prsht.h>

#include <string>

namespace libminiinstaller {

class CSheetLooks : public IWizardLooks {
public:
    // The icon and the pictures come from `module`'s resources; the caption is made from `productName`.
    CSheetLooks(HINSTANCE module, std::wstring productName);

    // The sheet's description before the sheet is made: the caption and the pictures are set once the
    // sheet exists, so it gets none of them from the description.
    static void PrepareSheet(PROPSHEETHEADERW& header);
    // Once the sheet window exists: its icons, title and title fonts (SheetChrome::InitializeSheet).
    void InitializeSheet(const platform::ui::Window& sheet) { chrome_.InitializeSheet(sheet, caption_); }
    // The sheet's client area changed: brings it to the design size when it is close to it (a new
    // WM_SIZE follows), otherwise rebuilds the pictures for the new size and redraws the current page.
    void FitToSheet(const platform::ui::PropertySheet& sheet);

    HFONT GetInteriorTitleFont() const override { return chrome_.InteriorTitleFont(); }
    HFONT GetExteriorTitleFont() const override { return chrome_.ExteriorTitleFont(); }
    HBITMAP GetBanner() override { return chrome_.Banner(); }
    HBITMAP GetWatermark() override { return chrome_.Watermark(); }
    void TranslateWindowText(HWND window) const override;
    std::wstring GetCaption() const override { return caption_; }
    std::wstring GetProductName() const override { return productName_; }

private:
    SheetChrome chrome_;
    const std::wstring productName_;
    const std::wstring caption_;
};

}  // namespace libminiinstaller
