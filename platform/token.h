#pragma once
// The door to the process token (advapi32): the calls that tell whether the process is elevated.

#include "platform/unique_handle.h"

#include <windows.h>

namespace platform {

class IToken {
public:
    virtual ~IToken() = default;
    // OpenProcessToken(GetCurrentProcess(), access). On success `token` owns the token; FALSE on
    // failure, with the thread's last error set.
    virtual BOOL OpenCurrentProcessToken(DWORD access, UniqueKernelHandle& token) = 0;
    // GetTokenInformation(token, TokenElevation) into `elevation`; FALSE on failure (also on systems
    // before Windows Vista, which do not know TokenElevation), with the thread's last error set.
    virtual BOOL GetTokenElevation(HANDLE token, TOKEN_ELEVATION& elevation) = 0;
};

}  // namespace platform
