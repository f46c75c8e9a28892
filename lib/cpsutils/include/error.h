#pragma once
// The program's common error type. Nothing displays the file and line; the top-level handler shows
// what(), the message in UTF-8 like every narrow text of the program.

#include <exception>
#include <string>

namespace cpsutils {

// Throws `error` with the message; the file and line it carries are those of this helper.
[[noreturn]] void ThrowError(const std::wstring& message);

class error : public std::exception {
public:
    error(const std::wstring& message, const char* file, int line);

    const char* what() const noexcept override { return narrow_.c_str(); }
    const std::wstring& message() const noexcept { return message_; }
    const std::string& file() const noexcept { return file_; }
    int line() const noexcept { return line_; }

private:
    std::string narrow_;
    std::wstring message_;
    std::string file_;
    int line_;
};

}  // namespace cpsutils
