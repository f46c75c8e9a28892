#include "platform/internet.h"

namespace platform {

BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) {
    return ::InternetCrackUrlW(url.c_str(), static_cast<DWORD>(url.size()), 0, &parts);
}

HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) {
    return ::InternetOpenW(agent.c_str(), accessType, nullptr, nullptr, 0);
}

HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) {
    return ::InternetConnectW(root, host.c_str(), port, nullptr, nullptr, INTERNET_SERVICE_HTTP, 0, 0);
}

HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) {
    return ::HttpOpenRequestW(connection, nullptr, objectName.c_str(), nullptr, nullptr, nullptr, flags, 0);
}

BOOL SendRequest(HINTERNET request) { return ::HttpSendRequestW(request, nullptr, 0, nullptr, 0); }

BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) {
    return ::HttpQueryInfoW(request, infoLevel, buffer, size, nullptr);
}

BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read) {
    return ::InternetReadFile(request, buffer, size, read);
}

DWORD SetResponsePosition(HINTERNET request, LONG position) {
    return ::InternetSetFilePointer(request, position, nullptr, FILE_BEGIN, 0);
}

BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length) {
    return ::InternetGetLastResponseInfoW(error, buffer, length);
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
