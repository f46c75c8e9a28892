#pragma once
// A window seen through its handle. Does not own the window: windows are destroyed by the user
// interface (or by Destroy), not by this object.

#include <windows.h>

#include <string>

namespace platform::ui {

class Window {
public:
    explicit Window(HWND handle = nullptr) : handle_(handle) {}

    HWND handle() const { return handle_; }
    void Attach(HWND handle) { handle_ = handle; }
    bool IsWindow() const { return handle_ && ::IsWindow(handle_); }

    LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    bool Post(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

    // A child control by its id (the window of the control; null handle when there is none), and
    // the id of this control.
    Window Item(int id) const;
    int Id() const;

    std::wstring Text() const;
    void SetText(const std::wstring& text) const;

    void Show(int command) const;
    // ShowWindowAsync: asks the window's own thread to show or hide it and returns at once. The way
    // for another thread to do it, since ShowWindow would wait until the window's thread answers.
    void ShowAsync(int command) const;
    bool IsVisible() const;
    void Enable(bool enable) const;
    bool IsEnabled() const;
    void Destroy() const;

    bool SetTimer(UINT_PTR id, UINT milliseconds) const;
    void KillTimer(UINT_PTR id) const;

    Window Parent() const;
    // GetWindow(GW_OWNER): the window that owns this top-level window; a null handle when none.
    Window Owner() const;

    // The window's rectangle in screen coordinates, and its client area (origin 0, 0).
    RECT ScreenRect() const;
    RECT ClientRect() const;
    // Moves and sizes the window to `screenRect` (screen coordinates, converted for a child window
    // into its parent's client coordinates); no activation, no change of the Z order.
    void SetScreenRect(const RECT& screenRect) const;
    // Gives the window a new outer size; it stays where it is, and neither activation nor Z order
    // change.
    void Resize(int width, int height) const;
    // Centres the window on the work area of the primary screen (the screen less the task bar).
    void CenterOnScreen() const;
    // InvalidateRect of the whole client area, erased when painted next.
    void Invalidate() const;

    // GWL_STYLE and GWL_EXSTYLE.
    LONG_PTR Style() const;
    void SetStyle(LONG_PTR style) const;
    LONG_PTR ExtendedStyle() const;
    // GetMenu: whether the window has a menu bar (a child window's "menu" is its id).
    bool HasMenu() const;

    HFONT Font() const;
    void SetFont(HFONT font, bool redraw = true) const;

    // Enables or greys the Close item of the window's system menu (and with it the caption's close
    // box and Alt+F4's effect).
    void EnableSystemClose(bool enable) const;

private:
    HWND handle_;
};

// GetActiveWindow: the calling thread's active window; a null handle when it has none.
Window ActiveWindow();

// AdjustWindowRectEx: the window rectangle around the client rectangle `client` for a window of
// `style` and `extendedStyle`, with a menu bar when `menu`.
RECT WindowRectForClient(const RECT& client, LONG_PTR style, bool menu, LONG_PTR extendedStyle);

}  // namespace platform::ui
