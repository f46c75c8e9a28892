#pragma once
// How every registry reader of the program turns a value of any type into a number or a text.
// None of these reads reports an error: a missing value, a key that is not open, a value too large
// for the buffer or a type that does not fit give the caller's default.

#include <windows.h>

#include <cstdint>
#include <string>

namespace corvaneutils {
namespace storage {

// The value as an unsigned 32-bit number, read into a buffer of 131072 bytes.
// REG_DWORD gives the stored number (a REG_DWORD shorter than four bytes is unreadable and gives
// the default); REG_SZ, REG_EXPAND_SZ and REG_MULTI_SZ give ParseRegistryNumber of the text up to
// its first zero (unexpanded; of a multi-string only the first string); other types the default.
std::uint32_t QueryDwordValue(HKEY key, const std::wstring& name, std::uint32_t defaultValue);

// The value as a text, read into a buffer of 65536 characters, or of the default's length plus one
// when that is larger. The string types give the text up to the first zero (or up to the end of the
// data when it holds none); REG_DWORD gives the number in lower-case hexadecimal without prefix or
// leading zeros (42 gives "2a"); other types the default.
std::wstring ReadRegistryText(HKEY key, const std::wstring& name, const std::wstring& defaultValue);

// A number written as text: "0x"/"0X" followed by at least one character, or "#" followed by at least
// one character, is hexadecimal; anything else is decimal. Parsing follows wcstol: leading white
// space and a sign are accepted, parsing stops at the first unfit character, no digits give 0 and
// values outside the signed 32-bit range are clamped to its ends.
std::int32_t ParseRegistryNumber(const std::wstring& text);

}  // namespace storage
}  // namespace corvaneutils
