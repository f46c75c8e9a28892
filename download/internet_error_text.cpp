#include "download/internet_error_text.h"

#include "platform/internet.h"
#include "platform/service.h"

#include <vector>

namespace libminiinstaller {
namespace {

constexpr DWORD kFirstInternetError = 12000;  // INTERNET_ERROR_BASE
constexpr DWORD kLastInternetError = 12175;
constexpr DWORD kFromModuleFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kFromSystemFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

}  // namespace

std::wstring GetInternetErrorText(DWORD code) {
    platform::IInternet& internet = platform::Service<platform::IInternet>();
    std::wstring result;
    if (code == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD responseError = 0;
        DWORD length = 0;
        internet.GetLastResponseInfo(&responseError, nullptr, &length);
        if (length != 0) {
            std::vector<wchar_t> buffer(length + 1, L'\0');
            DWORD size = length + 1;
            if (internet.GetLastResponseInfo(&responseError, buffer.data(), &size)) result.assign(buffer.data());
        }
    }
    std::wstring formatted;
    const bool internetCode = code >= kFirstInternetError && code <= kLastInternetError;
    const bool found = internetCode
        ? platform::FormatAllocatedMessage(kFromModuleFlags, platform::InternetMessageModule(), code, formatted)
        : platform::FormatAllocatedMessage(kFromSystemFlags, nullptr, code, formatted);
    if (found) result = formatted;
    return result;
}

}  // namespace libminiinstaller
