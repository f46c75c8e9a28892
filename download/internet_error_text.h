#pragma once
// The words for a failed network call, as the platform's HTTP library or the system gives them.

#include <windows.h>

#include <string>

namespace libminiinstaller {

// The text of a WinINet or system error `code` (the calling thread's GetLastError right after the
// failed call): the system's text for the code when there is one (trailing line break kept), else
// for ERROR_INTERNET_EXTENDED_ERROR the server's last response text on this thread, else empty.
std::wstring GetInternetErrorText(DWORD code);

}  // namespace libminiinstaller
