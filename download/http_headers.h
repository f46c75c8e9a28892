#pragma once
// Reading the headers of an answered request (through platform::IInternet), and the header texts
// whose form the downloader relies on.

#include "download/resume_policy.h"

#include <windows.h>
#include <wininet.h>

#include <cstdint>
#include <optional>
#include <string>

namespace libminiinstaller {

// Reads a header (HTTP_QUERY_LOCATION, HTTP_QUERY_ETAG, ...) of a sent request as text. False when
// it cannot be read, with `code` the error of the call that failed (0 when none did).
bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text, DWORD& code);
bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text);

// Reads a numeric header (HTTP_QUERY_STATUS_CODE, HTTP_QUERY_CONTENT_LENGTH, ...) of a sent request.
// When it cannot be read, or is empty: CException `step`, with the code of the call that failed, if
// one did.
std::int64_t QueryHeaderNumber(HINTERNET request, DWORD infoLevel, const wchar_t* step);

// The response's ETag and Last-Modified as sent (each empty when it has none).
Validators QueryValidators(HINTERNET request);

// The response's Content-Range; empty when it has none or it is not of the form ParseContentRange takes.
std::optional<ContentRange> QueryContentRange(HINTERNET request);

// The number a header text stands for: hexadecimal after "0x", "0X" or "#", decimal otherwise,
// up to the first character that does not fit (wcstoll's rules); 0 when nothing fits.
std::int64_t ParseHeaderNumber(const std::wstring& text);

// Where a "Content-Range: bytes first-last/complete" header says its part starts, and the complete
// length (-1 for "*"); false when the text is not of that form.
bool ParseContentRange(const std::wstring& text, std::int64_t& first, std::int64_t& complete);

// Whether `text` starts with `start`, ignoring case (header values such as "text/html; ..." or "W/").
bool StartsWithNoCase(const std::wstring& text, const wchar_t* start);

}  // namespace libminiinstaller
