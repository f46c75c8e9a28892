#include "platform/internet.h"

#include "platform/system_module.h"

#include <utility>

namespace platform {
namespace {

// Every call goes to the system folder's wininet.dll, loaded with the adapter on first use.
class WinInet final : public IInternet {
public:
    BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) override {
        return crackUrl_(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts);
    }
    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override {
        return open_(agent.c_str(), accessType, nullptr, nullptr, 0);
    }
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override {
        return connect_(root, host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
    }
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override {
        return openRequest_(connection, nullptr, objectName.c_str(), nullptr, nullptr, nullptr, flags, 0);
    }
    BOOL SendRequest(HINTERNET request, const std::wstring& headers) override {
        return sendRequest_(request, headers.empty() ? nullptr : headers.c_str(), static_cast<DWORD>(headers.size()),
                            nullptr, 0);
    }
    BOOL SetOption(HINTERNET handle, DWORD option, DWORD value) override {
        return setOption_(handle, option, &value, sizeof(value));
    }
    BOOL CombineUrl(const std::wstring& base, const std::wstring& relative, std::wstring& combined) override {
        // Without encoding, the address combined is never longer than both parts and a separator.
        std::wstring buffer(base.size() + relative.size() + 2, L'\0');
        DWORD length = static_cast<DWORD>(buffer.size());
        if (!combineUrl_(base.c_str(), relative.c_str(), &buffer[0], &length, ICU_NO_ENCODE)) return FALSE;
        buffer.resize(length);
        combined = std::move(buffer);
        return TRUE;
    }
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        return queryInfo_(request, infoLevel, buffer, size, nullptr);
    }
    BOOL QueryDataAvailable(HINTERNET request, DWORD* available) override {
        return queryDataAvailable_(request, available, 0, 0);
    }
    BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) override {
        return readFile_(request, buffer, size, read);
    }
    BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) override {
        return getLastResponseInfo_(error, buffer, length);
    }
    BOOL CloseHandle(HINTERNET handle) override { return closeHandle_(handle); }

private:
    const SystemModule wininet_{L"wininet.dll"};
    const SystemFunction<decltype(&::InternetCrackUrlW)> crackUrl_{wininet_, "InternetCrackUrlW"};
    const SystemFunction<decltype(&::InternetOpenW)> open_{wininet_, "InternetOpenW"};
    const SystemFunction<decltype(&::InternetConnectW)> connect_{wininet_, "InternetConnectW"};
    const SystemFunction<decltype(&::HttpOpenRequestW)> openRequest_{wininet_, "HttpOpenRequestW"};
    const SystemFunction<decltype(&::HttpSendRequestW)> sendRequest_{wininet_, "HttpSendRequestW"};
    const SystemFunction<decltype(&::HttpQueryInfoW)> queryInfo_{wininet_, "HttpQueryInfoW"};
    const SystemFunction<decltype(&::InternetQueryDataAvailable)> queryDataAvailable_{wininet_,
                                                                                     "InternetQueryDataAvailable"};
    const SystemFunction<decltype(&::InternetReadFile)> readFile_{wininet_, "InternetReadFile"};
    const SystemFunction<decltype(&::InternetSetOptionW)> setOption_{wininet_, "InternetSetOptionW"};
    const SystemFunction<decltype(&::InternetCombineUrlW)> combineUrl_{wininet_, "InternetCombineUrlW"};
    const SystemFunction<decltype(&::InternetGetLastResponseInfoW)> getLastResponseInfo_{
        wininet_, "InternetGetLastResponseInfoW"};
    const SystemFunction<decltype(&::InternetCloseHandle)> closeHandle_{wininet_, "InternetCloseHandle"};
};

}  // namespace

template <>
IInternet& RealService<IInternet>() {
    // Never destroyed: a call that a transfer left behind may still return while the program ends.
    static WinInet& real = *new WinInet;
    return real;
}

HMODULE InternetMessageModule() {
    static const HMODULE module = LoadSystemModule(L"wininet.dll");
    return module;
}

}  // namespace platform
