#include "access_keys.h"

#include "platform/text.h"
#include "platform/ui/window.h"

#include <map>

namespace {

std::wstring TextOf(HWND control) { return platform::ui::Window(control).Text(); }

// The characters that `text` marks, in upper case (the same key whichever case its text shows).
std::wstring MarkedKeys(const std::wstring& text) {
    std::wstring keys;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        if (text[i] != L'&') continue;
        ++i;
        if (text[i] != L'&') keys += text[i];
    }
    ::CharUpperBuffW(keys.data(), static_cast<DWORD>(keys.size()));
    return keys;
}

std::string Describe(HWND control) {
    return "control " + std::to_string(::GetDlgCtrlID(control)) + " \"" + platform::WideToUtf8(TextOf(control)) + "\"";
}

// The visible direct children of `parent` (a dialog's controls).
std::vector<HWND> VisibleChildren(HWND parent) {
    std::vector<HWND> found;
    for (HWND child = ::GetWindow(parent, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT)) {
        if (::IsWindowVisible(child)) found.push_back(child);
    }
    return found;
}

}  // namespace

std::vector<std::string> AccessKeyProblems(HWND sheet, HWND page, const std::vector<int>& keyed) {
    std::vector<std::string> problems;
    std::vector<HWND> controls = VisibleChildren(page);
    for (const HWND control : VisibleChildren(sheet)) {
        if (control != page) controls.push_back(control);
    }
    std::map<wchar_t, HWND> owners;
    for (const HWND control : controls) {
        const std::wstring keys = MarkedKeys(TextOf(control));
        if (keys.size() > 1) problems.push_back(Describe(control) + ": more than one access key");
        for (const wchar_t key : keys) {
            const auto [owner, first] = owners.emplace(key, control);
            if (!first) {
                problems.push_back(Describe(control) + ": access key " + platform::WideToUtf8(std::wstring(1, key)) +
                                   " of " + Describe(owner->second) + " too");
            }
        }
    }
    for (const int id : keyed) {
        const HWND control = ::GetDlgItem(page, id);
        if (!control || MarkedKeys(TextOf(control)).empty()) problems.push_back(Describe(control) + ": no access key");
    }
    return problems;
}
