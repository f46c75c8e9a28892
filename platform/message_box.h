#pragma once

#include <windows.h>

#include <string>

namespace platform {

// MessageBoxW(owner, text, caption, style): the button pressed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

}  // namespace platform
