#include "text_fit.h"

#include "platform/text.h"

#include <sstream>

namespace {

std::wstring TextOf(HWND control) {
    std::wstring text(static_cast<size_t>(::GetWindowTextLengthW(control)) + 1, L'\0');
    text.resize(static_cast<size_t>(::GetWindowTextW(control, text.data(), static_cast<int>(text.size()))));
    return text;
}

// A device context of the screen with the control's font selected.
class ControlDc {
public:
    explicit ControlDc(HWND control)
        : control_(control),
          dc_(::GetDC(control)),
          previous_(::SelectObject(dc_, reinterpret_cast<HFONT>(::SendMessageW(control, WM_GETFONT, 0, 0)))) {
        ::GetTextMetricsW(dc_, &metrics_);
    }
    ~ControlDc() {
        ::SelectObject(dc_, previous_);
        ::ReleaseDC(control_, dc_);
    }
    ControlDc(const ControlDc&) = delete;
    ControlDc& operator=(const ControlDc&) = delete;

    // DrawTextW with DT_CALCRECT: the rectangle the text needs, starting from `width` pixels.
    RECT Measure(const std::wstring& text, int width, UINT flags) const {
        RECT rect{0, 0, width, 0};
        ::DrawTextW(dc_, text.c_str(), static_cast<int>(text.size()), &rect, flags | DT_CALCRECT);
        return rect;
    }
    const TEXTMETRICW& Metrics() const { return metrics_; }

private:
    HWND control_;
    HDC dc_;
    HGDIOBJ previous_;
    TEXTMETRICW metrics_{};
};

bool IsClass(HWND window, const wchar_t* name) {
    wchar_t found[64] = {};
    ::GetClassNameW(window, found, static_cast<int>(std::size(found)));
    return ::lstrcmpiW(found, name) == 0;
}

std::string Describe(HWND control, const std::wstring& text) {
    std::ostringstream line;
    line << "control " << ::GetDlgCtrlID(control) << " \"" << platform::WideToUtf8(text) << "\"";
    return line.str();
}

// The drawing flags of a text static control; false for the picture kinds and the owner-drawn one.
bool TextStaticFlags(LONG_PTR style, UINT& flags) {
    switch (style & SS_TYPEMASK) {
    case SS_LEFT: flags = DT_LEFT | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_CENTER: flags = DT_CENTER | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_RIGHT: flags = DT_RIGHT | DT_EXPANDTABS | DT_WORDBREAK; break;
    case SS_SIMPLE:
    case SS_LEFTNOWORDWRAP: flags = DT_LEFT | DT_EXPANDTABS | DT_SINGLELINE; break;
    default: return false;
    }
    if (style & SS_NOPREFIX) flags |= DT_NOPREFIX;
    return true;
}

BOOL CALLBACK CollectStaticMisfit(HWND control, LPARAM found) {
    UINT flags = 0;
    const std::wstring text = TextOf(control);
    if (!IsClass(control, L"Static") || !::IsWindowVisible(control) || text.empty() ||
        !TextStaticFlags(::GetWindowLongPtrW(control, GWL_STYLE), flags)) {
        return TRUE;
    }
    RECT client{};
    ::GetClientRect(control, &client);
    const ControlDc dc(control);
    const int lineHeight = dc.Metrics().tmHeight;
    std::ostringstream misfit;
    if (client.bottom < 2 * lineHeight || (flags & DT_SINGLELINE)) {
        const RECT needed = dc.Measure(text, client.right, (flags & ~DT_WORDBREAK) | DT_SINGLELINE);
        if (needed.right > client.right) {
            misfit << Describe(control, text) << ": one line of " << needed.right << " px in " << client.right << " px";
        }
    } else {
        const RECT needed = dc.Measure(text, client.right, flags);
        if (needed.bottom > client.bottom || needed.right > client.right) {
            misfit << Describe(control, text) << ": " << needed.right << " x " << needed.bottom << " px ("
                   << needed.bottom / lineHeight << " lines) in " << client.right << " x " << client.bottom << " px";
        }
    }
    if (!misfit.str().empty()) reinterpret_cast<std::vector<std::string>*>(found)->push_back(misfit.str());
    return TRUE;
}

}  // namespace

std::vector<std::string> StaticTextMisfits(HWND window) {
    std::vector<std::string> found;
    ::EnumChildWindows(window, &CollectStaticMisfit, reinterpret_cast<LPARAM>(&found));
    return found;
}

std::vector<std::string> ButtonCaptionMisfits(const std::vector<HWND>& buttons) {
    std::vector<std::string> found;
    for (const HWND button : buttons) {
        const std::wstring text = TextOf(button);
        if (!::IsWindowVisible(button) || text.empty()) continue;
        RECT client{};
        ::GetClientRect(button, &client);
        const ControlDc dc(button);
        const RECT needed = dc.Measure(text, client.right, DT_SINGLELINE);
        const int room = dc.Metrics().tmAveCharWidth;
        if (needed.right + room > client.right) {
            std::ostringstream misfit;
            misfit << Describe(button, text) << ": caption of " << needed.right << " px with " << room
                   << " px of room in " << client.right << " px";
            found.push_back(misfit.str());
        }
    }
    return found;
}
