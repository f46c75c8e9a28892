#pragma once
// The door to WinINet: every WinINet call of the downloader (the package download and the start-up
// request), one member per call, with the call's own arguments and results. Callers read
// GetLastError after a failure, as with the calls themselves. The real adapter is reached with
// platform::Service<IInternet>(); a test replaces it with platform::ReplaceServiceForTesting.
// Any thread may call these.

#include "platform/service.h"
#include "platform/unique_handle.h"

#include <windows.h>
#include <wininet.h>

#include <string>

namespace platform {

class IInternet {
public:
    virtual ~IInternet() = default;
    // InternetCrackUrlW(url, length of url, 0, parts).
    virtual BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) = 0;
    // InternetOpenW(agent, accessType, no proxy, no bypass list, no flags).
    virtual HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) = 0;
    // InternetConnectW(root, host, port, no user, no password, INTERNET_SERVICE_HTTP, no flags, no context).
    virtual HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) = 0;
    // HttpOpenRequestW(connection, GET, objectName, default version, no referrer, no accept types, flags,
    // no context).
    virtual HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) = 0;
    // HttpSendRequestW(request, headers (none when empty), length of headers, no body).
    virtual BOOL SendRequest(HINTERNET request, const std::wstring& headers) = 0;
    // InternetSetOptionW(handle, option, &value, sizeof(DWORD)): for the options that take a DWORD.
    virtual BOOL SetOption(HINTERNET handle, DWORD option, DWORD value) = 0;
    // InternetCombineUrlW(base, relative, buffer, length, ICU_NO_ENCODE) into `combined`.
    virtual BOOL CombineUrl(const std::wstring& base, const std::wstring& relative, std::wstring& combined) = 0;
    // HttpQueryInfoW(request, infoLevel, buffer, size, no index).
    virtual BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) = 0;
    // InternetQueryDataAvailable(request, available, no flags, no context): waits until some of the
    // response has arrived or it has ended; `available` 0 at its end.
    virtual BOOL QueryDataAvailable(HINTERNET request, DWORD* available) = 0;
    // InternetReadFile(request, buffer, size, read).
    virtual BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) = 0;
    // InternetGetLastResponseInfoW(error, buffer, length).
    virtual BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) = 0;
    // InternetCloseHandle(handle).
    virtual BOOL CloseHandle(HINTERNET handle) = 0;
};

template <>
IInternet& RealService<IInternet>();

// Closes through the service, so that a test's handles go back to the test.
inline void CloseInternetHandle(HINTERNET handle) noexcept { Service<IInternet>().CloseHandle(handle); }
using UniqueInternetHandle = UniqueHandle<HandleTraits<HINTERNET, NullHandle<HINTERNET>, &CloseInternetHandle>>;

// The system folder's wininet.dll, whose message table holds the texts of the WinINet error codes
// (platform/system_module.h); loaded on first use and kept; null when it cannot be loaded.
HMODULE InternetMessageModule();

}  // namespace platform
