#pragma once
// The running Windows version and the WOW64 test.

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

// IsWow64Process for the current process, looked up at run time in kernel32.dll (Windows XP
// before SP2 lacks it). Empty when the module or the function is missing or the call fails.
std::optional<bool> QueryWow64Process();

// Seam over the version sources, so that tests can present any Windows.
class IOsVersionSource {
public:
    virtual ~IOsVersionSource() = default;
    // GetVersionExW with an OSVERSIONINFOEXW (size 284); false when the call fails.
    virtual bool GetVersion(OsVersion& version) const = 0;
    // QueryWow64Process, false when it has no answer.
    virtual bool IsWow64() const = 0;
};

class OsVersionSource : public IOsVersionSource {
public:
    bool GetVersion(OsVersion& version) const override;
    bool IsWow64() const override;
};

}  // namespace platform
