#include "download/internet_error_text.h"

#include "lib/cpsutils/include/system_error_text.h"
#include "platform/internet.h"
#include "platform/service.h"

#include <vector>

namespace libminiinstaller {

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
    const std::wstring formatted = cpsutils::GetErrorText(code, cpsutils::ErrorTextKind::Internet);
    if (!formatted.empty()) result = formatted;
    return result;
}

}  // namespace libminiinstaller
