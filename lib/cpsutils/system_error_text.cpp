#include "lib/cpsutils/include/system_error_text.h"

#include "platform/internet.h"
#include "platform/system_text.h"

namespace cpsutils {

namespace {

constexpr DWORD kUserDefaultLanguage = 0x0400;
constexpr DWORD kAnyLanguage = 0;  // the system's own order of languages
constexpr DWORD kFirstInternetError = 12000;  // INTERNET_ERROR_BASE
constexpr DWORD kLastInternetError = 12175;

std::wstring SystemText(DWORD code) {
    std::wstring text;
    if (!platform::FormatMessageText(nullptr, code, kUserDefaultLanguage, text) &&
        !platform::FormatMessageText(nullptr, code, kAnyLanguage, text)) {
        return std::wstring();
    }
    const auto end = text.find_last_not_of(L"\r\n");
    text.erase(end == std::wstring::npos ? text.size() : end + 1);
    return text;
}

std::wstring InternetText(DWORD code) {
    std::wstring text;
    if (code < kFirstInternetError || code > kLastInternetError) {
        platform::FormatMessageText(nullptr, code, kAnyLanguage, text);
    } else if (const HMODULE wininet = platform::InternetMessageModule()) {
        platform::FormatMessageText(wininet, code, kAnyLanguage, text);
    }
    return text;
}

}  // namespace

std::wstring GetErrorText(DWORD code, ErrorTextKind kind) {
    return kind == ErrorTextKind::System ? SystemText(code) : InternetText(code);
}

std::wstring GetSystemErrorText(DWORD code) { return GetErrorText(code, ErrorTextKind::System); }

}  // namespace cpsutils
