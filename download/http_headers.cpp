#include "download/http_headers.h"

#include "platform/installer_exception.h"
#include "platform/internet.h"
#include "platform/service.h"

#include <cwchar>
#include <cwctype>
#include <string.h>
#include <vector>

namespace libminiinstaller {
namespace {

platform::IInternet& Internet() { return platform::Service<platform::IInternet>(); }

}  // namespace

bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text, DWORD& code) {
    code = 0;
    DWORD size = 0;
    if (Internet().QueryInfo(request, infoLevel, nullptr, &size)) return false;
    const DWORD sizeError = ::GetLastError();
    if (sizeError != ERROR_INSUFFICIENT_BUFFER) {
        code = sizeError;
        return false;
    }
    if (size < 1) return false;
    // The size is in bytes; one extra character keeps the text terminated whatever the call wrote.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (!Internet().QueryInfo(request, infoLevel, buffer.data(), &size)) {
        code = ::GetLastError();
        return false;
    }
    text.assign(buffer.data(), size / sizeof(wchar_t));
    return true;
}

bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text) {
    DWORD code = 0;
    return QueryHeaderText(request, infoLevel, text, code);
}

std::int64_t QueryHeaderNumber(HINTERNET request, DWORD infoLevel, const wchar_t* step) {
    std::wstring text;
    DWORD code = 0;
    if (!QueryHeaderText(request, infoLevel, text, code) || text.empty()) {
        if (code != 0) throw CException(step, code);
        throw CException(step);
    }
    return ParseHeaderNumber(text);
}

Validators QueryValidators(HINTERNET request) {
    Validators validators;
    if (!QueryHeaderText(request, HTTP_QUERY_ETAG, validators.entityTag)) validators.entityTag.clear();
    if (!QueryHeaderText(request, HTTP_QUERY_LAST_MODIFIED, validators.lastModified)) validators.lastModified.clear();
    return validators;
}

std::optional<ContentRange> QueryContentRange(HINTERNET request) {
    std::wstring text;
    ContentRange range;
    if (!QueryHeaderText(request, HTTP_QUERY_CONTENT_RANGE, text) ||
        !ParseContentRange(text, range.first, range.complete)) {
        return std::nullopt;
    }
    return range;
}

std::int64_t ParseHeaderNumber(const std::wstring& text) {
    const wchar_t* digits = text.c_str();
    int base = 10;
    if (text.compare(0, 2, L"0x") == 0 || text.compare(0, 2, L"0X") == 0) {
        digits += 2;
        base = 16;
    } else if (text.compare(0, 1, L"#") == 0) {
        digits += 1;
        base = 16;
    }
    return std::wcstoll(digits, nullptr, base);
}

bool ParseContentRange(const std::wstring& text, std::int64_t& first, std::int64_t& complete) {
    if (!StartsWithNoCase(text, L"bytes ")) return false;
    const wchar_t* at = text.c_str() + 6;
    wchar_t* end = nullptr;
    if (!std::iswdigit(*at)) return false;
    first = std::wcstoll(at, &end, 10);
    if (*end != L'-' || !std::iswdigit(end[1])) return false;
    const std::int64_t last = std::wcstoll(end + 1, &end, 10);
    if (*end != L'/' || last < first) return false;
    at = end + 1;
    if (at[0] == L'*' && at[1] == L'\0') {
        complete = -1;
        return true;
    }
    if (!std::iswdigit(*at)) return false;
    complete = std::wcstoll(at, &end, 10);
    return *end == L'\0' && complete > last;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* start) {
    return _wcsnicmp(text.c_str(), start, std::wcslen(start)) == 0;
}

}  // namespace libminiinstaller
