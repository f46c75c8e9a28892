#include "lib/cpsutils/include/system_error_text.h"

#include "platform/system_text.h"

#include <vector>

namespace cpsutils {

std::wstring GetSystemErrorText(DWORD code) {
    constexpr DWORD kBufferChars = 32767;
    constexpr DWORD kUserDefaultLanguage = 0x0400;
    constexpr DWORD kAnyLanguage = 0;

    std::vector<wchar_t> buffer(kBufferChars);
    DWORD length = platform::FormatSystemMessage(code, kUserDefaultLanguage, buffer.data(), kBufferChars);
    if (length == 0) length = platform::FormatSystemMessage(code, kAnyLanguage, buffer.data(), kBufferChars);
    if (length == 0) return std::wstring();

    std::wstring text(buffer.data(), length);
    const auto end = text.find_last_not_of(L"\r\n");
    if (end != std::wstring::npos) text.erase(end + 1);
    return text;
}

}  // namespace cpsutils
