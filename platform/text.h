#pragma once
// Conversions between the program's wide (UTF-16) texts and narrow texts, through the system's code pages.

#include <string>

namespace platform {

// UTF-8 to UTF-16; one leading U+FEFF is dropped. Invalid sequences become U+FFFD.
std::wstring Utf8ToWide(const std::string& text);
std::string WideToUtf8(const std::wstring& text);
// UTF-16 to the system's ANSI code page (characters it lacks become its default character).
std::string WideToAnsi(const std::wstring& text);

// CharLowerBuffW over a copy of `text`: lower case by the system's rules.
std::wstring LowerCase(const std::wstring& text);

}  // namespace platform
