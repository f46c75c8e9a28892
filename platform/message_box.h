#pragma once

#include <windows.h>

#include <string>

namespace platform {

// MessageBoxW(owner, text, caption, style): the button pressed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

// MessageBoxExW(owner, text, caption, style, language 0) inside the activation context of the
// executable's manifest, so the box gets the version-6 controls: the button pressed.
int ShowMessageBoxInAppContext(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

}  // namespace platform
