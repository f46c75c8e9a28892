#pragma once
// Whole numbers as text, in decimal and in hexadecimal. Written out by hand rather than with the C
// library's printf family: that family brings the runtime's whole formatting engine (with floating
// point) into the program, about 40 KB of the executable for a few numbers.

#include <string>
#include <type_traits>

namespace platform {

enum class HexDigits { Lower, Upper };

// `value` in decimal, with a minus sign when it is negative: what "%d" (or "%u") gives.
template <typename Integer>
std::wstring DecimalText(Integer value) {
    static_assert(std::is_integral_v<Integer>, "whole numbers only");
    using Unsigned = std::make_unsigned_t<Integer>;
    const bool negative = value < 0;
    // Negating in the unsigned type is defined for the most negative value too.
    Unsigned magnitude = negative ? static_cast<Unsigned>(Unsigned{0} - static_cast<Unsigned>(value))
                                  : static_cast<Unsigned>(value);
    std::wstring text;
    do {
        text.insert(text.begin(), static_cast<wchar_t>(L'0' + magnitude % 10));
        magnitude /= 10;
    } while (magnitude != 0);
    if (negative) text.insert(text.begin(), L'-');
    return text;
}

// `value` in hexadecimal, at least `minimumDigits` digits with leading zeros: what "%0<n>x" (or
// "%0<n>X") gives.
template <typename Integer>
std::wstring HexText(Integer value, size_t minimumDigits = 1, HexDigits letters = HexDigits::Lower) {
    static_assert(std::is_unsigned_v<Integer>, "hexadecimal of unsigned numbers only");
    const wchar_t* digits = letters == HexDigits::Upper ? L"0123456789ABCDEF" : L"0123456789abcdef";
    std::wstring text;
    do {
        text.insert(text.begin(), digits[value % 16]);
        value /= 16;
    } while (value != 0);
    if (text.size() < minimumDigits) text.insert(text.begin(), minimumDigits - text.size(), L'0');
    return text;
}

}  // namespace platform
