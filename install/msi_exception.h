#pragma once
// A failed Windows Installer call: the code it returned and the English name of the step.
// what() stays "Unknown exception"; callers read step() and Text().

#include <windows.h>

#include <exception>
#include <string>

namespace libminiinstaller {

class MsiException : public std::exception {
public:
    MsiException(UINT code, std::wstring step) : code_(code), step_(std::move(step)) {}

    const char* what() const noexcept override { return "Unknown exception"; }
    UINT code() const noexcept { return code_; }
    const std::wstring& step() const noexcept { return step_; }
    // The system's message for the code; empty when the system has none.
    std::wstring Text() const;

private:
    UINT code_;
    std::wstring step_;
};

}  // namespace libminiinstaller
