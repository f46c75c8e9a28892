#pragma once
// The door to the running Windows version and to the WOW64 test.

#include <windows.h>

#include <optional>
#include <string>

namespace platform {

struct OsVersion {
    DWORD major = 0;
    DWORD minor = 0;
    DWORD build = 0;
    DWORD platformId = 0;
    WORD servicePackMajor = 0;
    WORD servicePackMinor = 0;
    WORD productType = 0;
    std::wstring servicePackText;  // for example "Service Pack 3"; empty without service pack
};

class IOsVersion {
public:
    virtual ~IOsVersion() = default;
    // GetVersionExW with an OSVERSIONINFOEXW (size 284, so that the service-pack numbers are
    // filled); false when the call fails.
    virtual bool GetVersion(OsVersion& version) = 0;
    // IsWow64Process for the current process, looked up at run time in kernel32.dll (Windows XP
    // before SP2 lacks it). Empty when the module or the function is missing or the call fails.
    virtual std::optional<bool> IsWow64Process() = 0;
};

}  // namespace platform
