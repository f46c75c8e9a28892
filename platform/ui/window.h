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

    // A child control by its id (the window of the control; null handle when there is none).
    Window Item(int id) const;

    std::wstring Text() const;
    void SetText(const std::wstring& text) const;

    void Show(int command) const;
    bool IsVisible() const;
    void Enable(bool enable) const;
    bool IsEnabled() const;
    void Destroy() const;

    bool SetTimer(UINT_PTR id, UINT milliseconds) const;
    void KillTimer(UINT_PTR id) const;

private:
    HWND handle_;
};

}  // namespace platform::ui
