#pragma once
// The installer's generic failure: the name of the step that failed, or a composed description.
// what() stays "Unknown exception" on purpose; callers read message().

#include <exception>
#include <string>

namespace libminiinstaller {

class CException : public std::exception {
public:
    explicit CException(std::wstring message) : message_(std::move(message)) {}

    const char* what() const noexcept override { return "Unknown exception"; }
    const std::wstring& message() const noexcept { return message_; }

private:
    std::wstring message_;
};

}  // namespace libminiinstaller
