#pragma once
// The WinINet operations the downloader makes, as an interface, so that a test can change one of
// them where the platform cannot show a situation (for example a response that can be repositioned).
// CWinInetApi is the real one; it forwards to platform/internet.h.

#include "platform/internet.h"

#include <string>

namespace libminiinstaller {

class IInternetApi {
public:
    virtual ~IInternetApi() = default;
    virtual HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) = 0;
    virtual HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) = 0;
    virtual HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) = 0;
    virtual BOOL SendRequest(HINTERNET request) = 0;
    virtual BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) = 0;
    virtual BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) = 0;
    // The new position, or INVALID_SET_FILE_POINTER.
    virtual DWORD SetResponsePosition(HINTERNET request, LONG position) = 0;
};

class CWinInetApi : public IInternetApi {
public:
    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override {
        return platform::OpenInternet(agent, accessType);
    }
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override {
        return platform::ConnectHttp(root, host, port);
    }
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override {
        return platform::OpenGetRequest(connection, objectName, flags);
    }
    BOOL SendRequest(HINTERNET request) override { return platform::SendRequest(request); }
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        return platform::QueryInfo(request, infoLevel, buffer, size);
    }
    BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) override {
        return platform::ReadResponse(request, buffer, size, read);
    }
    DWORD SetResponsePosition(HINTERNET request, LONG position) override {
        return platform::SetResponsePosition(request, position);
    }
};

}  // namespace libminiinstaller
