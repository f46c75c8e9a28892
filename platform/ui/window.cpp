#include "platform/ui/window.h"

namespace platform::ui {

LRESULT Window::Send(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::SendMessageW(handle_, message, wParam, lParam);
}

bool Window::Post(UINT message, WPARAM wParam, LPARAM lParam) const {
    return ::PostMessageW(handle_, message, wParam, lParam) != FALSE;
}

Window Window::Item(int id) const { return Window(::GetDlgItem(handle_, id)); }

int Window::Id() const { return ::GetDlgCtrlID(handle_); }

std::wstring Window::Text() const {
    const int length = ::GetWindowTextLengthW(handle_);
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    const int copied = ::GetWindowTextW(handle_, text.data(), length + 1);
    text.resize(static_cast<size_t>(copied > 0 ? copied : 0));
    return text;
}

void Window::SetText(const std::wstring& text) const { ::SetWindowTextW(handle_, text.c_str()); }

void Window::Show(int command) const { ::ShowWindow(handle_, command); }

void Window::ShowAsync(int command) const { ::ShowWindowAsync(handle_, command); }

bool Window::IsVisible() const { return ::IsWindowVisible(handle_) != FALSE; }

void Window::Enable(bool enable) const { ::EnableWindow(handle_, enable ? TRUE : FALSE); }

bool Window::IsEnabled() const { return ::IsWindowEnabled(handle_) != FALSE; }

void Window::Destroy() const { ::DestroyWindow(handle_); }

bool Window::SetTimer(UINT_PTR id, UINT milliseconds) const {
    return ::SetTimer(handle_, id, milliseconds, nullptr) != 0;
}

void Window::KillTimer(UINT_PTR id) const { ::KillTimer(handle_, id); }


Window Window::Parent() const { return Window(::GetParent(handle_)); }

Window Window::Owner() const { return Window(::GetWindow(handle_, GW_OWNER)); }

RECT Window::ScreenRect() const {
    RECT rect{};
    ::GetWindowRect(handle_, &rect);
    return rect;
}

RECT Window::ClientRect() const {
    RECT rect{};
    ::GetClientRect(handle_, &rect);
    return rect;
}

void Window::SetScreenRect(const RECT& screenRect) const {
    RECT rect = screenRect;
    if ((Style() & WS_CHILD) != 0) {
        ::MapWindowPoints(nullptr, ::GetParent(handle_), reinterpret_cast<POINT*>(&rect), 2);
    }
    ::SetWindowPos(handle_, nullptr, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::Resize(int width, int height) const {
    ::SetWindowPos(handle_, nullptr, 0, 0, width, height, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::CenterOnScreen() const {
    RECT work{};
    if (!::SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0)) return;
    const RECT rect = ScreenRect();
    const int width = rect.right - rect.left;
    const int height = rect.bottom - rect.top;
    ::SetWindowPos(handle_, nullptr, work.left + (work.right - work.left - width) / 2,
                   work.top + (work.bottom - work.top - height) / 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::Invalidate() const { ::InvalidateRect(handle_, nullptr, TRUE); }

LONG_PTR Window::Style() const { return ::GetWindowLongPtrW(handle_, GWL_STYLE); }

void Window::SetStyle(LONG_PTR style) const { ::SetWindowLongPtrW(handle_, GWL_STYLE, style); }

LONG_PTR Window::ExtendedStyle() const { return ::GetWindowLongPtrW(handle_, GWL_EXSTYLE); }

bool Window::HasMenu() const { return ::GetMenu(handle_) != nullptr; }

HFONT Window::Font() const { return reinterpret_cast<HFONT>(Send(WM_GETFONT)); }

void Window::SetFont(HFONT font, bool redraw) const {
    Send(WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw ? TRUE : FALSE);
}

void Window::EnableSystemClose(bool enable) const {
    if (HMENU menu = ::GetSystemMenu(handle_, FALSE)) {
        ::EnableMenuItem(menu, SC_CLOSE, MF_BYCOMMAND | (enable ? MF_ENABLED : MF_GRAYED));
    }
}

Window ActiveWindow() { return Window(::GetActiveWindow()); }

RECT WindowRectForClient(const RECT& client, LONG_PTR style, bool menu, LONG_PTR extendedStyle) {
    RECT rect = client;
    ::AdjustWindowRectEx(&rect, static_cast<DWORD>(style), menu ? TRUE : FALSE, static_cast<DWORD>(extendedStyle));
    return rect;
}

}  // namespace platform::ui
