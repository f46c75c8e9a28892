#pragma once
// The base of the wizard's pages. A page's dialog template holds catalog ids as its texts; they are
// translated when the page's window is created, before anything else of the page sees
// WM_INITDIALOG. And the page takes the keyboard focus whenever its window is told that the
// application was activated or deactivated (WM_ACTIVATEAPP).
//
// A page derives from its chrome (the banner or watermark decoration), the chrome from
//     CContainingAutoTranslateDlgImplCommon<Page, PageBase, Translator>
// where Page is the page class itself, PageBase the framework page that the sheet drives
// (platform::ui::PropertyPage or a class derived from it) and Translator the catalog lookup
// (libi18nlite::CDefaultTranslator).
//
// A dialog message passes these layers in order, each one only while the earlier ones left it
// unhandled:
//   1. this class: WM_INITDIALOG translates the page's window tree and goes on (unhandled);
//      WM_ACTIVATEAPP focuses the page and ends here (handled, result 0); others go on;
//   2. OnChromeMessage, overridden by the chrome;
//   3. OnPageMessage, overridden by the page;
//   4. PageBase::OnMessage.
// So at WM_INITDIALOG the chrome works on translated texts and the page's own initialisation
// comes last; a text the page sets there is never translated. Each hook is called with `handled`
// true and clears it to pass the message on, also after doing its part (as the chrome does with
// WM_INITDIALOG, so that the page still initialises).

#include "lib/i18n/window_translation.h"
#include "platform/ui/keyboard_focus.h"

#include <windows.h>

#include <type_traits>

namespace auroraforge_commons {

// Holds, by value, the translator with which a window translates its controls.
template <class Translator>
class CAutoTranslateCommon {
protected:
    const Translator& GetTranslator() const { return translator_; }

private:
    Translator translator_;
};

// A window that takes the keyboard focus on WM_ACTIVATEAPP, on activation and deactivation alike.
// The system sends WM_ACTIVATEAPP to top-level windows only: a page inside a sheet receives it when
// the sheet passes it on. `Derived` is the platform::ui::Window class that derives from this one.
template <class Derived>
class CAlwaysActivatedWindow {
protected:
    // True when `message` is WM_ACTIVATEAPP and has been dealt with (its result is 0).
    bool HandleActivateApp(UINT message) const {
        if (message != WM_ACTIVATEAPP) return false;
        platform::ui::SetKeyboardFocus(static_cast<const Derived&>(*this));
        return true;
    }
};

template <class Page, class PageBase, class Translator>
class CContainingAutoTranslateDlgImplCommon
    : public PageBase,
      public CAutoTranslateCommon<Translator>,
      public CAlwaysActivatedWindow<CContainingAutoTranslateDlgImplCommon<Page, PageBase, Translator>> {
public:
    using PageBase::PageBase;

protected:
    // Layer 2, the chrome. Passes every message on unless overridden.
    virtual INT_PTR OnChromeMessage(UINT, WPARAM, LPARAM, bool& handled) {
        handled = false;
        return FALSE;
    }
    // Layer 3, the page itself. Passes every message on unless overridden.
    virtual INT_PTR OnPageMessage(UINT, WPARAM, LPARAM, bool& handled) {
        handled = false;
        return FALSE;
    }

    // Final, so that no page can skip the translation.
    INT_PTR OnMessage(UINT message, WPARAM wParam, LPARAM lParam, bool& handled) final {
        static_assert(std::is_base_of_v<CContainingAutoTranslateDlgImplCommon, Page>,
                      "Page is the page class that derives from this one");
        if (message == WM_INITDIALOG) {
            TranslateWindowTree(this->handle(), this->GetTranslator());
        } else if (this->HandleActivateApp(message)) {
            handled = true;
            return 0;
        }
        handled = true;
        INT_PTR result = OnChromeMessage(message, wParam, lParam, handled);
        if (handled) return result;
        handled = true;
        result = OnPageMessage(message, wParam, lParam, handled);
        if (handled) return result;
        handled = true;
        return PageBase::OnMessage(message, wParam, lParam, handled);
    }
};

}  // namespace auroraforge_commons
