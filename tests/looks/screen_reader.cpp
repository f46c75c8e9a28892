#include "screen_reader.h"

#include "platform/com_ptr.h"
#include "platform/text.h"
#include "platform/ui/window.h"
#include "resources/resource_ids.h"

#include <commctrl.h>
#include <oleacc.h>

namespace {

std::wstring Take(BSTR text) {
    std::wstring taken = text ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return taken;
}

std::wstring ClassOf(HWND window) {
    wchar_t name[64] = {};
    ::GetClassNameW(window, name, static_cast<int>(std::size(name)));
    return name;
}

std::wstring TextOf(HWND control) { return platform::ui::Window(control).Text(); }

// A static control that shows a picture rather than a text.
bool IsPicture(HWND control) {
    const LONG_PTR type = platform::ui::Window(control).Style() & SS_TYPEMASK;
    return ::lstrcmpiW(ClassOf(control).c_str(), L"Static") == 0 &&
           (type == SS_BITMAP || type == SS_ICON || type == SS_ENHMETAFILE);
}

// A control's caption as it is spoken: without the ampersand that marks its access key.
std::wstring Spoken(const std::wstring& caption) {
    std::wstring spoken;
    for (size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == L'&' && i + 1 < caption.size()) ++i;
        spoken += caption[i];
    }
    return spoken;
}

std::string Describe(HWND control) {
    return "control " + std::to_string(::GetDlgCtrlID(control)) + " (" + platform::WideToUtf8(ClassOf(control)) + ")";
}

std::string Quoted(const std::wstring& text) { return "\"" + platform::WideToUtf8(text) + "\""; }

// The bar's position in per cent of its range, as the system's progress bar object gives its value.
std::wstring PercentOf(HWND bar) {
    PBRANGE range{};
    ::SendMessageW(bar, PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
    const auto position = static_cast<long>(::SendMessageW(bar, PBM_GETPOS, 0, 0));
    if (range.iHigh <= range.iLow) return L"0%";
    return std::to_wstring((position - range.iLow) * 100 / (range.iHigh - range.iLow)) + L"%";
}

// One accessible object as a screen reader reads it.
struct AccessibleControl {
    std::wstring name;
    long state = 0;
    std::wstring value;
};

// The accessible object of a control (its client area); false when the system gives none.
bool ReadAccessible(HWND control, AccessibleControl& read) {
    IAccessible* raw = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(control, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&raw))) || !raw) {
        return false;
    }
    const platform::ComPtr<IAccessible> object(raw);
    VARIANT self{};
    self.vt = VT_I4;
    self.lVal = CHILDID_SELF;
    read = AccessibleControl{};
    BSTR text = nullptr;
    if (object->get_accName(self, &text) == S_OK) read.name = Take(text);
    text = nullptr;
    if (object->get_accValue(self, &text) == S_OK) read.value = Take(text);
    VARIANT answer{};
    if (object->get_accState(self, &answer) == S_OK && answer.vt == VT_I4) read.state = answer.lVal;
    ::VariantClear(&answer);
    return true;
}

// The windows of the page's accessible children, in the order a screen reader reads them.
std::vector<HWND> AccessibleChildWindows(HWND page) {
    std::vector<HWND> found;
    IAccessible* raw = nullptr;
    if (FAILED(::AccessibleObjectFromWindow(page, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                            reinterpret_cast<void**>(&raw))) || !raw) {
        return found;
    }
    const platform::ComPtr<IAccessible> object(raw);
    long count = 0;
    if (FAILED(object->get_accChildCount(&count)) || count <= 0) return found;
    std::vector<VARIANT> children(static_cast<size_t>(count));
    long obtained = 0;
    if (FAILED(::AccessibleChildren(object.get(), 0, count, children.data(), &obtained))) return found;
    for (long i = 0; i < obtained; ++i) {
        VARIANT& child = children[static_cast<size_t>(i)];
        HWND window = nullptr;
        if (child.vt == VT_DISPATCH && child.pdispVal) {
            IAccessible* accessible = nullptr;
            if (SUCCEEDED(child.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&accessible)))) {
                ::WindowFromAccessibleObject(accessible, &window);
                accessible->Release();
            }
        }
        ::VariantClear(&child);
        if (window && ::IsWindowVisible(window)) found.push_back(window);
    }
    return found;
}

}  // namespace

std::vector<std::string> ScreenReaderMisses(HWND page) {
    std::vector<std::string> misses;
    for (HWND control = ::GetWindow(page, GW_CHILD); control; control = ::GetWindow(control, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(control)) continue;
        AccessibleControl read;
        if (!ReadAccessible(control, read)) {
            misses.push_back(Describe(control) + ": no accessible object");
            continue;
        }
        const std::wstring kind = ClassOf(control);
        const bool bar = ::lstrcmpiW(kind.c_str(), PROGRESS_CLASSW) == 0;
        if (IsPicture(control)) {
            if (read.name.empty() && !(read.state & STATE_SYSTEM_INVISIBLE)) {
                misses.push_back(Describe(control) + ": a picture neither named nor hidden from screen readers");
            }
        } else if (bar || ::lstrcmpiW(kind.c_str(), L"Edit") == 0) {
            // Named by the label written directly before it, as a person reads the page: the system
            // takes the name of such a control from there.
            const HWND label = ::GetWindow(control, GW_HWNDPREV);
            const std::wstring expected = label && ::lstrcmpiW(ClassOf(label).c_str(), L"Static") == 0
                                              ? Spoken(TextOf(label)) : std::wstring();
            if (expected.empty()) misses.push_back(Describe(control) + ": no label directly before it");
            if (!read.name.empty() && read.name != expected) {
                misses.push_back(Describe(control) + ": named " + Quoted(read.name) + ", not " + Quoted(expected));
            }
            if (bar && !read.value.empty() && read.value != PercentOf(control)) {
                misses.push_back(Describe(control) + ": value " + Quoted(read.value) + ", not " + Quoted(PercentOf(control)));
            }
        } else if (!TextOf(control).empty() && read.name != Spoken(TextOf(control))) {
            misses.push_back(Describe(control) + ": named " + Quoted(read.name) + ", not " + Quoted(Spoken(TextOf(control))));
        }
    }
    const std::vector<HWND> order = AccessibleChildWindows(page);
    if (order.empty() || order.front() != ::GetDlgItem(page, IDC_PAGE_TITLE)) {
        misses.push_back("the title is not the first object read: " +
                         (order.empty() ? std::string("no object") : Describe(order.front())) + " comes first");
    }
    return misses;
}
