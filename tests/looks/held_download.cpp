#include "held_download.h"

#include <algorithm>
#include <cstring>
#include <string>

namespace {
// What one read brings after the release: enough to see the transfer move, never the whole rest.
constexpr DWORD kPieceAfterRelease = 4096;
// What one read of a paced part brings.
constexpr DWORD kPacedPiece = 65536;
// A hold nobody releases (a failed walk) ends by itself, so the download's worker can be joined.
constexpr DWORD kLongestHoldMs = 60000;
}  // namespace

HeldDownload::HeldDownload(DWORD total, DWORD part, DWORD paceMs)
    : total_(total), part_(part), paceMs_(paceMs), released_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}

HeldDownload::~HeldDownload() { ::CloseHandle(released_); }

void HeldDownload::Release() { ::SetEvent(released_); }

DWORD HeldDownload::ClockMs() {
    const DWORD now = delivered_.load() >= part_ ? lastDeliveryMs_.load() : ::GetTickCount();
    // A reading taken while the last piece came may be a moment later than its time: never back.
    if (now - clockMs_ < 0x80000000u) clockMs_ = now;
    return clockMs_;
}

BOOL HeldDownload::CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) {
    return platform::RealService<platform::IInternet>().CrackUrl(url, parts);
}

HINTERNET HeldDownload::OpenInternet(const std::wstring&, DWORD) { return &handles_[0]; }

HINTERNET HeldDownload::ConnectHttp(HINTERNET, const std::wstring&, INTERNET_PORT) { return &handles_[1]; }

HINTERNET HeldDownload::OpenGetRequest(HINTERNET, const std::wstring&, DWORD) { return &handles_[2]; }

BOOL HeldDownload::SendRequest(HINTERNET, const std::wstring&) { return TRUE; }

BOOL HeldDownload::SetOption(HINTERNET, DWORD, DWORD) { return TRUE; }

BOOL HeldDownload::CombineUrl(const std::wstring&, const std::wstring&, std::wstring&) {
    ::SetLastError(ERROR_INTERNET_INVALID_URL);
    return FALSE;
}

BOOL HeldDownload::QueryInfo(HINTERNET, DWORD infoLevel, void* buffer, DWORD* size) {
    if (infoLevel != HTTP_QUERY_CONTENT_LENGTH && infoLevel != HTTP_QUERY_STATUS_CODE) {
        ::SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
        return FALSE;
    }
    const std::wstring text = infoLevel == HTTP_QUERY_CONTENT_LENGTH ? std::to_wstring(total_) : L"200";
    const DWORD bytes = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (buffer == nullptr || *size < bytes + sizeof(wchar_t)) {
        *size = bytes + sizeof(wchar_t);
        ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(buffer, text.c_str(), bytes + sizeof(wchar_t));
    *size = bytes;
    return TRUE;
}

DWORD HeldDownload::NextPiece(DWORD wanted) {
    const DWORD delivered = delivered_.load();
    if (delivered < part_ && paceMs_ == 0) return std::min(wanted, part_ - delivered);
    if (delivered < part_) {
        ::Sleep(paceMs_);
        return std::min({wanted, kPacedPiece, part_ - delivered});
    }
    ::WaitForSingleObject(released_, kLongestHoldMs);
    return std::min({wanted, kPieceAfterRelease, total_ - delivered});
}

BOOL HeldDownload::QueryDataAvailable(HINTERNET, DWORD* available) {
    *available = NextPiece(total_);
    return TRUE;
}

BOOL HeldDownload::ReadResponse(HINTERNET, void* buffer, DWORD size, DWORD* read) {
    // The download page takes only what starts as a package does.
    static const char kSignature[] = "\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1";
    const DWORD delivered = delivered_.load();
    *read = NextPiece(size);
    std::memset(buffer, 0, *read);
    for (DWORD i = 0; i < *read && delivered + i < sizeof(kSignature) - 1; ++i) {
        static_cast<char*>(buffer)[i] = kSignature[delivered + i];
    }
    if (*read > 0) lastDeliveryMs_ = ::GetTickCount();
    delivered_ += *read;
    return TRUE;
}

BOOL HeldDownload::GetLastResponseInfo(DWORD* error, wchar_t*, DWORD* length) {
    *error = 0;
    *length = 0;
    return TRUE;
}

BOOL HeldDownload::CloseHandle(HINTERNET) { return TRUE; }
