#include "platform/ui/window.h"

namespace platform::ui {

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(handle_, message, wParam, lParam);
}

bool Window::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(handle_, message, wParam, lParam) != FALSE;
}

Window Window::Item(int id) const { return Window(::GetDlgItem(handle_, id)); }

std::wstring Window::Text() const {
    const int length = ::GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void Window::SetText(const std::wstring& text) const { ::SetWindowTextW(handle_, text.c_str()); }

void Window::Show(int command) const { ::ShowWindow(handle_, command); }

bool Window::IsVisible() const { return ::IsWindowVisible(handle_) != FALSE; }

void Window::Enable(bool enable) const { ::EnableWindow(handle_, enable ? TRUE : FALSE); }

bool Window::IsEnabled() const { return ::IsWindowEnabled(handle_) != FALSE; }

void Window::Destroy() const { ::DestroyWindow(handle_); }

bool Window::SetTimer(UINT_PTR id, UINT milliseconds) const {
    return ::SetTimer(handle_, id, milliseconds, nullptr) != 0;
}

void Window::KillTimer(UINT_PTR id) const { ::KillTimer(handle_, id); }

}  // namespace platform::ui
