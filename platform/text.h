#pragma once
// Conversions between the program's wide (UTF-16) texts and its narrow texts, which are UTF-8.

#include <string>

namespace platform {

// UTF-8 to UTF-16; one leading U+FEFF is dropped. Invalid sequences become U+FFFD.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);

// CharLowerBuffW over a copy of `text`: lower case by the system's rules.
std::wstring LowerCase(const std::wstring& text);

}  // namespace platform
