#pragma once
// The one-line description of the operating system that web links carry, for example
// "Windows 10 Pro  64-bit [Version: 10.0.19045]".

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

// The version values below HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Windows NT\CurrentVersion, in the
// 64-bit view. Empty when the key cannot be opened, a version number is not plain hexadecimal
// text, or the version, build or product name is missing.
std::optional<OsInfo> ReadOsInfoFromRegistry();

// The product version of user32.dll in the system directory.
std::optional<OsInfo> ReadOsInfoFromUser32();
// The same from any file's version resource: name from (major, minor) or "Windows", full version
// "major.minor.revision" (the third number is the low word of the version's lower half), no
// service pack. Empty when the file has no readable version resource.
std::optional<OsInfo> ReadOsInfoFromFileVersion(const std::wstring& path);

// The version that the system reports; always yields (a failed query reads as version 0.0.0).
OsInfo ReadOsInfoFromVersionApi();

// "{OS_NAME} {OS_SERVICE_PACK} {SYSTEM_TYPE} [Version: {OS_FULL_VERSION}]" filled from the first
// source that yields, in the order registry, user32.dll, version query. The system type is "64-bit"
// or "32-bit" by the WOW64 test, and empty when that test has no answer; nothing is trimmed. Never
// fails.
std::wstring GetOsDescription();

}  // namespace productconfig
