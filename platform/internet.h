#pragma once
// The door to WinINet: one thin function per call the downloader makes, with the call's own
// arguments and results. Callers read GetLastError after a failure, as with the calls themselves.
// Any thread may call these.

#include "platform/unique_handle.h"

#include <windows.h>
#include <wininet.h>

#include <string>

namespace platform {

using UniqueInternetHandle = UniqueHandle<HandleTraits<HINTERNET, NullHandle<HINTERNET>, &::InternetCloseHandle>>;

// InternetCrackUrlW(url, length of url, 0, parts).
BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts);
// InternetOpenW(agent, accessType, no proxy, no bypass list, no flags).
HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType);
// InternetConnectW(root, host, port, no user, no password, INTERNET_SERVICE_HTTP, no flags, no context).
HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port);
// HttpOpenRequestW(connection, GET, objectName, default version, no referrer, no accept types, flags, no context).
HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags);
// HttpSendRequestW(request, no headers, no body).
BOOL SendRequest(HINTERNET request);
// HttpQueryInfoW(request, infoLevel, buffer, size, no index).
BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size);
// InternetReadFile(request, buffer, size, read).
BOOL ReadResponse(HINTERNET request, void* buffer, DWORD size, DWORD* read);
// InternetSetFilePointer(request, position, no high part, FILE_BEGIN, no context): the new position,
// or INVALID_SET_FILE_POINTER.
DWORD SetResponsePosition(HINTERNET request, LONG position);
// InternetGetLastResponseInfoW(error, buffer, length).
BOOL GetLastResponseInfo(DWORD* error, wchar_t* buffer, DWORD* length);

// FormatMessageW with FORMAT_MESSAGE_ALLOCATE_BUFFER among `flags`, from `module` (or the system),
// language 0, no inserts: true and the text (trailing line break kept) when the call gave one.
// The buffer the call allocated is released with LocalFree.
bool FormatAllocatedMessage(DWORD flags, HMODULE module, DWORD code, std::wstring& text);
// GetModuleHandleW(name).
HMODULE GetLoadedModule(const wchar_t* name);

}  // namespace platform
