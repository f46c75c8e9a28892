#pragma once
// Unix paths of the build (compile-time defines), as Wine's Z: drive shows them.

#include <string>

inline std::wstring OnDriveZ(const char* unixPath) {
    std::wstring path = L"Z:";
    for (const char* c = unixPath; *c; ++c) path += *c == '/' ? L'\\' : static_cast<wchar_t>(*c);
    return path;
}
