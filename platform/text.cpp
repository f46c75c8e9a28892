#include "platform/text.h"

#include <windows.h>

namespace platform {

namespace {
std::wstring MultiByteToWide(UINT codePage, const std::string& text) {
    if (text.empty()) return std::wstring();
    const int length = ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0);
    std::wstring result(static_cast<size_t>(length), L'\0');
    ::MultiByteToWideChar(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length);
    return result;
}

std::string WideToMultiByte(UINT codePage, const std::wstring& text) {
    if (text.empty()) return std::string();
    const int length =
        ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(length), '\0');
    ::WideCharToMultiByte(codePage, 0, text.data(), static_cast<int>(text.size()), result.data(), length, nullptr,
                          nullptr);
    return result;
}
}  // namespace

std::wstring Utf8ToWide(const std::string& text) {
    std::wstring wide = MultiByteToWide(CP_UTF8, text);
    if (!wide.empty() && wide.front() == L'\xFEFF') wide.erase(0, 1);
    return wide;
}

std::string WideToUtf8(const std::wstring& text) { return WideToMultiByte(CP_UTF8, text); }

}  // namespace platform

namespace platform {

std::wstring LowerCase(const std::wstring& text) {
    std::wstring lower = text;
    if (!lower.empty()) ::CharLowerBuffW(lower.data(), static_cast<DWORD>(lower.size()));
    return lower;
}

}  // namespace platform
