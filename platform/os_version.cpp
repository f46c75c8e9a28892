#include "platform/os_version.h"

#include "platform/service.h"

#include <cwchar>

namespace platform {

namespace {

class OsVersionQueries : public IOsVersion {
public:
    bool GetVersion(OsVersion& version) override {
        OSVERSIONINFOEXW info{};
        info.dwOSVersionInfoSize = sizeof(info);  // 284: asks for the service-pack numbers too
        if (!::GetVersionExW(reinterpret_cast<OSVERSIONINFOW*>(&info))) return false;
        version.major = info.dwMajorVersion;
        version.minor = info.dwMinorVersion;
        version.build = info.dwBuildNumber;
        version.platformId = info.dwPlatformId;
        version.servicePackMajor = info.wServicePackMajor;
        version.servicePackMinor = info.wServicePackMinor;
        version.productType = info.wProductType;
        const std::size_t capacity = sizeof(info.szCSDVersion) / sizeof(info.szCSDVersion[0]);
        version.servicePackText.assign(info.szCSDVersion, ::wcsnlen(info.szCSDVersion, capacity));
        return true;
    }

    std::optional<bool> IsWow64Process() override {
        using IsWow64ProcessFunction = BOOL(WINAPI*)(HANDLE, PBOOL);
        // Windows XP before SP2 lacks the function, so it is never imported.
        HMODULE kernel = ::GetModuleHandleW(L"kernel32.dll");
        if (!kernel) return std::nullopt;
        auto isWow64Process = reinterpret_cast<IsWow64ProcessFunction>(
            reinterpret_cast<void*>(::GetProcAddress(kernel, "IsWow64Process")));
        if (!isWow64Process) return std::nullopt;
        BOOL wow64 = FALSE;
        if (!isWow64Process(::GetCurrentProcess(), &wow64)) return std::nullopt;
        return wow64 != FALSE;
    }
};

}  // namespace

template <>
IOsVersion& RealService<IOsVersion>() {
    static OsVersionQueries queries;
    return queries;
}

}  // namespace platform
