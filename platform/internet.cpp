#include "platform/internet.h"

namespace platform {
namespace {

class WinInet final : public IInternet {
public:
    BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) override {
        return ::InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts);
    }
    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override {
        return ::InternetOpenW(agent.c_str(), accessType, nullptr, nullptr, 0);
    }
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override {
        return ::InternetConnectW(root, host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    }
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override {
        return ::HttpOpenRequestW(connection, nullptr, objectName.c_str(), nullptr, nullptr, nullptr, flags, 0);
    }
    BOOL SendRequest(HINTERNET request) override { return ::HttpSendRequestW(request, nullptr, 0, nullptr, 0); }
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        return ::HttpQueryInfoW(request, infoLevel, buffer, size, nullptr);
    }
    BOOL QueryDataAvailable(HINTERNET request, DWORD* available) override {
        return ::InternetQueryDataAvailable(request, available, 0, 0);
    }
    BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) override {
        return ::InternetReadFile(request, buffer, size, read);
    }
    DWORD SetResponsePosition(HINTERNET request, LONG position) override {
        return ::InternetSetFilePointer(request, position, nullptr, FILE_BEGIN, 0);
    }
    BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) override {
        return ::InternetGetLastResponseInfoW(error, buffer, length);
    }
    BOOL CloseHandle(HINTERNET handle) override { return ::InternetCloseHandle(handle); }
};

}  // namespace

template <>
IInternet& RealService<IInternet>() {
    static WinInet real;
    return real;
}

bool FormatAllocatedMessage(DWORD flags, HMODULE module, DWORD code, std::wstring& text) {
    wchar_t* buffer = nullptr;
    const DWORD length = ::FormatMessageW(flags | FORMAT_MESSAGE_ALLOCATE_BUFFER, module, code, 0,
                                          reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    UniqueLocalMemory owner(buffer);
    if (length == 0 || buffer == nullptr) return false;
    text.assign(buffer, length);
    return true;
}

HMODULE GetLoadedModule(const wchar_t* name) { return ::GetModuleHandleW(name); }

}  // namespace platform
