#pragma once
// How the wizard's pages look: the title fonts, the pictures, the caption and the product's name in
// their texts. User-interface thread only.

#include <windows.h>

#include <string>

namespace libminiinstaller {

class IWizardLooks {
public:
    virtual ~IWizardLooks() = default;

    // Fonts owned by the wizard, alive as long as it is.
    virtual HFONT GetInteriorTitleFont() const = 0;
    virtual HFONT GetExteriorTitleFont() const = 0;
    // The pictures the pages draw, owned by the wizard and made for the sheet's size; null before the
    // sheet window exists and when a picture cannot be had.
    virtual HBITMAP GetBanner() = 0;
    virtual HBITMAP GetWatermark() = 0;
    // Replaces every "{PRODUCT}" in the window's current text with GetProductName (no catalog
    // lookup: the text was translated when the dialog was created).
    virtual void TranslateWindowText(HWND window) const = 0;
    // "{PRODUCT} Setup", formatted once when the wizard is built.
    virtual std::wstring GetCaption() const = 0;
    // The configured product's full name, a blank and the version text: the value of {PRODUCT}.
    virtual std::wstring GetProductName() const = 0;
};

}  // namespace libminiinstaller
