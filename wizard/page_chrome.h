#pragma once
// The two looks of the wizard's pages. An interior page shows the banner across its top with its
// title and subtitle on it; an exterior page shows the watermark over the whole page with its texts
// beside its brand panel. The pictures are bitmap controls at the bottom of the Z order, made when
// the page's window is created, from the handles the wizard gave the page before. Both draw in the
// system's colours (DrawInSystemColours).

#include "lib/i18n/auto_translate_page.h"
#include "lib/i18n/catalog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/property_sheet.h"
#include "platform/unique_handle.h"
#include "resources/resource_ids.h"
#include "wizard/setup_wizard_controller.h"

#include <windows.h>

namespace libminiinstaller {

// Every page of the wizard carries these flags: the help flag keeps the sheet's Help button, which
// the wizard turns into its Finish button; and no page shows the sheet's own header, since each page
// draws its banner or watermark itself across the whole page area. (A page that lets the sheet draw
// the header is placed below a header band with margins by Wine's comctl32, even in the light
// wizard style, which would push the banner away from the top.)
constexpr DWORD kPageFlags = PSP_USECALLBACK | PSP_HASHELP | PSP_HIDEHEADER;

// The id of a page's picture control (banner or watermark).
constexpr int kPictureControlId = 1000;

// A static bitmap control showing `bitmap` at the top-left corner of `page`, sized by the bitmap,
// below every other control (so also last in the order screen readers read), and clipping them out
// when it paints, so that the texts lying on it stay readable; screen readers are told to pass over
// it. Nothing when `bitmap` is null.
void AddPictureControl(const platform::ui::Window& page, HBITMAP bitmap);

// Takes the picture back from the page's picture control while the page's window is being
// destroyed, and drops what screen readers were told of it. The static control of the common controls version 6 shows a 32-bit bitmap through a
// copy of its own, which it never deletes; taking the picture back hands that copy over, and it is
// deleted here. `bitmap`, the page's picture, stays its owner's.
void ReleasePictureControl(const platform::ui::Window& page, HBITMAP bitmap);

// Makes `page` and every text on it draw on the system's window colour, the texts in its window text
// colour, so that a high-contrast scheme reaches them all (the pictures' background follows the window
// colour too, see SheetChrome): a subclass of the page answers WM_CTLCOLORSTATIC and WM_CTLCOLORDLG.
// Called when the page is shown: the property sheet of Wine subclasses the pages of a wizard with a
// watermark once it has created them and answers WM_CTLCOLORSTATIC there itself (window colour behind
// the text, the text colour left as it is), never asking the page's dialog procedure; a subclass set
// after that one is asked first.
void DrawInSystemColours(const platform::ui::Window& page);

template <class Page>
using WizardPageBase =
    auroraforge_commons::CContainingAutoTranslateDlgImplCommon<Page, platform::ui::PropertyPage,
                                                                libi18nlite::CDefaultTranslator>;

template <class Page>
class CCustomInteriorPageImpl : public WizardPageBase<Page> {
public:
    CCustomInteriorPageImpl(int templateId, ISetupWizardController& controller)
        : WizardPageBase<Page>(templateId, kPageFlags), controller_(controller) {}

    // The banner the page shows when its window is next created (not owned).
    void SetBanner(HBITMAP banner) { banner_ = banner; }

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_INITDIALOG) {
            AddPictureControl(*this, banner_);
            this->Item(IDC_PAGE_TITLE).SetFont(controller_.GetInteriorTitleFont());
        } else if (message == WM_DESTROY) {
            ReleasePictureControl(*this, banner_);
        } else if (message == WM_SHOWWINDOW && wParam) {
            DrawInSystemColours(*this);
        }
        handled = false;
        return FALSE;
    }

    ISetupWizardController& controller_;

private:
    HBITMAP banner_ = nullptr;
};

template <class Page>
class CCustomExteriorPageImpl : public WizardPageBase<Page> {
public:
    CCustomExteriorPageImpl(int templateId, ISetupWizardController& controller)
        : WizardPageBase<Page>(templateId, kPageFlags), controller_(controller) {}

    // The watermark the page shows when its window is next created (not owned).
    void SetWatermark(HBITMAP watermark) { watermark_ = watermark; }

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_INITDIALOG) {
            AddPictureControl(*this, watermark_);
            this->Item(IDC_PAGE_TITLE).SetFont(controller_.GetExteriorTitleFont());
        } else if (message == WM_DESTROY) {
            ReleasePictureControl(*this, watermark_);
        } else if (message == WM_SHOWWINDOW && wParam) {
            DrawInSystemColours(*this);
        }
        handled = false;
        return FALSE;
    }

    ISetupWizardController& controller_;

private:
    HBITMAP watermark_ = nullptr;
};

}  // namespace libminiinstaller
