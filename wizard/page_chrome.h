#pragma once
// The two looks of the wizard's pages. An interior page shows the banner across its top with its
// title and subtitle on it; an exterior page shows the watermark over the whole page with its texts
// beside its brand panel. A page draws its picture itself, as its background: being no window, the
// picture, which only decorates, never reaches a screen reader. Both draw in the system's colours
// (DrawInSystemColours).

#include "lib/i18n/auto_translate_page.h"
#include "lib/i18n/catalog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/property_sheet.h"
#include "platform/unique_handle.h"
#include "resources/resource_ids.h"
#include "wizard/wizard_looks.h"

#include <windows.h>

namespace libminiinstaller {

// Every page of the wizard carries these flags: the help flag keeps the sheet's Help button, which
// the wizard turns into its Finish button; and no page shows the sheet's own header, since each page
// draws its banner or watermark itself across the whole page area. (A page that lets the sheet draw
// the header is placed below a header band with margins by Wine's comctl32, even in the light
// wizard style, which would push the banner away from the top.)
constexpr DWORD kPageFlags = PSP_USECALLBACK | PSP_HASHELP | PSP_HIDEHEADER;

// The picture a page draws at its top-left corner, under its controls.
class IPagePicture {
public:
    // The banner or the watermark, owned by the wizard; null for none.
    virtual HBITMAP PagePicture() = 0;

protected:
    ~IPagePicture() = default;
};

// Makes `page` draw its background itself, in the system's window colour with `picture` at its
// top-left corner, and every text on it on the window colour in its window text colour, so that a
// high-contrast scheme reaches them all (the pictures' background follows the window colour too, see
// SheetChrome): a subclass of the page answers WM_ERASEBKGND, WM_CTLCOLORSTATIC and WM_CTLCOLORDLG.
// Called when the page is shown: the property sheet of Wine subclasses the pages of a wizard with a
// watermark once it has created them and answers WM_CTLCOLORSTATIC there itself (window colour behind
// the text, the text colour left as it is), never asking the page's dialog procedure; a subclass set
// after that one is asked first. `picture` must outlive the page's window.
void DrawInSystemColours(const platform::ui::Window& page, IPagePicture& picture);

template <class Page>
using WizardPageBase =
    auroraforge_commons::CContainingAutoTranslateDlgImplCommon<Page, platform::ui::PropertyPage,
                                                                libi18nlite::CDefaultTranslator>;

// The two looks of a page: the banner and the interior title font, or the watermark and the exterior
// title font.
enum class PageLook { Interior, Exterior };

template <class Page, PageLook look>
class CCustomPageImpl : public WizardPageBase<Page>, private IPagePicture {
public:
    // Wine names a wizard after the page it shows: every page carries the caption as its title.
    CCustomPageImpl(int templateId, IWizardLooks& looks)
        : WizardPageBase<Page>(templateId, kPageFlags), looks_(looks) {
        this->SetTitle(looks.GetCaption());
    }

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_INITDIALOG) {
            this->Item(IDC_PAGE_TITLE).SetFont(look == PageLook::Interior ? looks_.GetInteriorTitleFont()
                                                                          : looks_.GetExteriorTitleFont());
        } else if (message == WM_SHOWWINDOW && wParam) {
            DrawInSystemColours(*this, *this);
        }
        handled = false;
        return FALSE;
    }

    IWizardLooks& looks_;

private:
    // Only the asked picture is touched: the watermark is made on its first request.
    HBITMAP PagePicture() override {
        return look == PageLook::Interior ? looks_.GetBanner() : looks_.GetWatermark();
    }
};

// Named classes rather than aliases, so that a page names its base in its constructor's initialiser.
template <class Page>
class CCustomInteriorPageImpl : public CCustomPageImpl<Page, PageLook::Interior> {
public:
    using CCustomPageImpl<Page, PageLook::Interior>::CCustomPageImpl;
};

template <class Page>
class CCustomExteriorPageImpl : public CCustomPageImpl<Page, PageLook::Exterior> {
public:
    using CCustomPageImpl<Page, PageLook::Exterior>::CCustomPageImpl;
};

}  // namespace libminiinstaller
