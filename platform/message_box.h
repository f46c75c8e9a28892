#pragma once
// The door to message boxes: every box the program shows goes through IMessageBox, so that a test
// can answer in the user's place (platform::ReplaceServiceForTesting). The real adapter is reached
// with platform::Service<IMessageBox>(). Any thread may show a box.

#include "platform/service.h"

#include <windows.h>

#include <string>

namespace platform {

class IMessageBox {
public:
    virtual ~IMessageBox() = default;
    // MessageBoxExW(owner, text, caption, style, language): the button pressed, 0 on failure.
    virtual int Show(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style, WORD language) = 0;
};

template <>
IMessageBox& RealService<IMessageBox>();

// The service's box with language 0 (what MessageBoxW shows): the button pressed.
int ShowMessageBox(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

// The service's box with language 0 inside the activation context of the executable's manifest, so
// the box gets the version-6 controls: the button pressed.
int ShowMessageBoxInAppContext(HWND owner, const std::wstring& text, const std::wstring& caption, UINT style);

}  // namespace platform
