#pragma once
// The one-line description of the operating system that web links carry, for example
// "Windows 10 Pro  64-bit [Version: 10.0.19045]".

#include "platform/os_version.h"

#include <windows.h>

#include <optional>
#include <string>

namespace productconfig {

struct OsInfo {
    std::wstring name;
    std::wstring servicePack;
    std::wstring fullVersion;
};

struct OsNameRow {
    DWORD major;
    DWORD minor;
    const wchar_t* name;
};

// Searched from the first row; 4.0 appears twice and the first row wins.
extern const OsNameRow kOsNameTable[13];

// The name of the first row matching (major, minor), or `fallback` when none does.
std::wstring LookUpOsName(DWORD major, DWORD minor, const std::wstring& fallback);

// The version values below "SOFTWARE\Microsoft\Windows NT\CurrentVersion" of the local machine, in
// the 64-bit view. Empty when the key cannot be opened, a version number is not plain hexadecimal
// text, or the version, build or product name is missing. `root` and `keyPath` exist for tests.
std::optional<OsInfo> ReadOsInfoFromRegistry();
std::optional<OsInfo> ReadOsInfoFromRegistry(HKEY root, const std::wstring& keyPath);

// The product version of user32.dll in the system directory.
std::optional<OsInfo> ReadOsInfoFromUser32();
// The same from any file's version resource: name from (major, minor) or "Windows", full version
// "major.minor.revision" (the third number is the low word of the version's lower half), no
// service pack. Empty when the file has no readable version resource.
std::optional<OsInfo> ReadOsInfoFromFileVersion(const std::wstring& path);

// The version that the system reports; always yields (a failed query reads as version 0.0.0).
OsInfo ReadOsInfoFromVersionApi(const platform::IOsVersionSource& source);

// Seam over the sources of the description, so that tests can make each one fail.
class IOsDescriptionSources {
public:
    virtual ~IOsDescriptionSources() = default;
    virtual std::optional<OsInfo> FromRegistry() const = 0;
    virtual std::optional<OsInfo> FromUser32() const = 0;
    virtual OsInfo FromVersionApi() const = 0;
    // Whether the process runs under WOW64; empty when that cannot be determined.
    virtual std::optional<bool> IsWow64Process() const = 0;
};

class SystemOsDescriptionSources : public IOsDescriptionSources {
public:
    std::optional<OsInfo> FromRegistry() const override;
    std::optional<OsInfo> FromUser32() const override;
    OsInfo FromVersionApi() const override;
    std::optional<bool> IsWow64Process() const override;
};

// "{OS_NAME} {OS_SERVICE_PACK} {SYSTEM_TYPE} [Version: {OS_FULL_VERSION}]" filled from the first
// source that yields, in the order registry, user32.dll, version query. The system type is "64-bit",
// "32-bit" or empty; nothing is trimmed. Never fails.
std::wstring GetOsDescription();
std::wstring GetOsDescription(const IOsDescriptionSources& sources);

}  // namespace productconfig
