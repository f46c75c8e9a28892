#pragma once
// The two looks of the wizard's pages. An interior page shows the banner across its top with its
// title and subtitle on it; an exterior page shows the watermark over the whole page with its texts
// on white. The pictures are bitmap controls at the bottom of the Z order, made when the page's
// window is created, from the handles the wizard gave the page before.

#include "lib/i18n/auto_translate_page.h"
#include "lib/i18n/catalog.h"
#include "platform/ui/gdi.h"
#include "platform/ui/property_sheet.h"
#include "platform/unique_handle.h"
#include "resources/resource_ids.h"
#include "wizard/setup_wizard_controller.h"

#include <windows.h>

#include <algorithm>
#include <vector>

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

template <class Page>
using WizardPageBase =
    auroraforge_commons::CContainingAutoTranslateDlgImplCommon<Page, platform::ui::PropertyPage,
                                                                libi18nlite::CDefaultTranslator>;

template <class Page>
class CCustomInteriorPageImpl : public WizardPageBase<Page> {
public:
    // `bannerControls`: the static controls that lie on the banner.
    CCustomInteriorPageImpl(int templateId, ISetupWizardController& controller, std::vector<int> bannerControls)
        : WizardPageBase<Page>(templateId, kPageFlags),
          controller_(controller),
          bannerControls_(std::move(bannerControls)) {}

    // The banner the page shows when its window is next created (not owned).
    void SetBanner(HBITMAP banner) { banner_ = banner; }

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) override {
        if (message == WM_INITDIALOG) {
            whiteBrush_ = platform::ui::CreateSolidBrush(RGB(255, 255, 255));
            AddPictureControl(*this, banner_);
            this->Item(IDC_PAGE_TITLE).SetFont(controller_.GetInteriorTitleFont());
        } else if (message == WM_DESTROY) {
            ReleasePictureControl(*this, banner_);
        } else if (message == WM_CTLCOLORSTATIC && IsBannerControl(reinterpret_cast<HWND>(lParam))) {
            platform::ui::SetBackgroundColour(reinterpret_cast<HDC>(wParam), RGB(255, 255, 255));
            return reinterpret_cast<INT_PTR>(whiteBrush_.get());
        }
        handled = false;
        return FALSE;
    }

    ISetupWizardController& controller_;

private:
    bool IsBannerControl(HWND control) const {
        const int id = ::GetDlgCtrlID(control);
        return std::find(bannerControls_.begin(), bannerControls_.end(), id) != bannerControls_.end();
    }

    std::vector<int> bannerControls_;
    HBITMAP banner_ = nullptr;
    platform::UniqueBrush whiteBrush_;
};

template <class Page>
class CCustomExteriorPageImpl : public WizardPageBase<Page> {
public:
    CCustomExteriorPageImpl(int templateId, ISetupWizardController& controller)
        : WizardPageBase<Page>(templateId, kPageFlags),
          controller_(controller),
          textColour_(platform::ui::SystemColour(COLOR_WINDOWTEXT)) {}

    // The watermark the page shows when its window is next created (not owned).
    void SetWatermark(HBITMAP watermark) { watermark_ = watermark; }

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM wParam, LPARAM, bool& handled) override {
        if (message == WM_INITDIALOG) {
            AddPictureControl(*this, watermark_);
            this->Item(IDC_PAGE_TITLE).SetFont(controller_.GetExteriorTitleFont());
        } else if (message == WM_DESTROY) {
            ReleasePictureControl(*this, watermark_);
        } else if (message == WM_CTLCOLORSTATIC) {
            const HDC dc = reinterpret_cast<HDC>(wParam);
            platform::ui::SetTextColour(dc, textColour_);
            platform::ui::SetBackgroundColour(dc, RGB(255, 255, 255));
            return reinterpret_cast<INT_PTR>(platform::ui::SystemBrush(COLOR_WINDOW));
        }
        handled = false;
        return FALSE;
    }

    ISetupWizardController& controller_;

private:
    HBITMAP watermark_ = nullptr;
    COLORREF textColour_;
};

}  // namespace libminiinstaller
