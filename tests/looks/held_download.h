#pragma once
// A WinINet stand-in for the looks of the download page: every request succeeds with status 200,
// the package request announces `total` bytes and delivers the first `part` of them (a package's
// signature, then zeros; at once, or paced: a piece every `paceMs`), then holds the transfer (the
// progress stays where it is) until Release. After that each read brings a little more, so a
// cancelled download ends after its current read as it would on a real line.
// No network is touched; the address is still parsed by WinINet itself.

#include "platform/internet.h"

#include <windows.h>

#include <atomic>

class HeldDownload : public platform::IInternet {
public:
    HeldDownload(DWORD total, DWORD part, DWORD paceMs = 0);
    ~HeldDownload() override;
    HeldDownload(const HeldDownload&) = delete;
    HeldDownload& operator=(const HeldDownload&) = delete;

    // Lets the held transfer go on (from any thread).
    void Release();
    // The millisecond count (GetTickCount), standing still from the moment the line holds. One
    // thread only (the page's).
    DWORD ClockMs();

    BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) override;
    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override;
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override;
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override;
    BOOL SendRequest(HINTERNET request, const std::wstring& headers) override;
    BOOL SetOption(HINTERNET handle, DWORD option, DWORD value) override;
    BOOL CombineUrl(const std::wstring& base, const std::wstring& relative, std::wstring& combined) override;
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override;
    BOOL QueryDataAvailable(HINTERNET request, DWORD* available) override;
    BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) override;
    BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) override;
    BOOL CloseHandle(HINTERNET handle) override;

private:
    // How many bytes the next read may bring: what is left of the part, or, once the part is out,
    // a small piece after Release (waiting for it first).
    DWORD NextPiece(DWORD wanted);

    const DWORD total_;
    const DWORD part_;
    const DWORD paceMs_;
    std::atomic<DWORD> delivered_{0};
    std::atomic<DWORD> lastDeliveryMs_{0};  // when the latest read that brought data returned
    DWORD clockMs_ = ::GetTickCount();      // what ClockMs returned last
    HANDLE released_;
    // Distinct non-null handles for the session, the connection and the request.
    char handles_[3] = {};
};
