#pragma once
// The installer's generic failure: the name of the step that failed (or a composed description),
// and the Windows error code of that step when there is one. what() stays "Unknown exception" on
// purpose; callers read message() and systemCode().

#include <windows.h>

#include <exception>
#include <optional>
#include <string>

namespace libminiinstaller {

class CException : public std::exception {
public:
    explicit CException(std::wstring message) : message_(std::move(message)) {}
    // `systemCode`: the GetLastError (or WinINet, or Windows Installer) code of the failed step.
    CException(std::wstring message, DWORD systemCode) : message_(std::move(message)), systemCode_(systemCode) {}

    const char* what() const noexcept override { return "Unknown exception"; }
    const std::wstring& message() const noexcept { return message_; }
    // The failed step's Windows error code; nothing when the failure had none.
    std::optional<DWORD> systemCode() const noexcept { return systemCode_; }

private:
    std::wstring message_;
    std::optional<DWORD> systemCode_;
};

}  // namespace libminiinstaller
