#pragma once
// The door to the registry. Each function is one registry call with the same arguments and the
// same result code (ERROR_SUCCESS or a Windows error code); deciding what a failure means is left to
// the callers, for whom absence is a normal answer.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

// Access masks used by the program. The view flags choose the 32-bit or the 64-bit registry view
// of a 32-bit process on 64-bit Windows; without one the process's default view applies.
constexpr REGSAM kRegistryRead = 0x20019;       // KEY_READ
constexpr REGSAM kRegistryReadWrite = 0x2001F;  // KEY_READ | KEY_WRITE
constexpr REGSAM kRegistryView64 = 0x0100;      // KEY_WOW64_64KEY
constexpr REGSAM kRegistryView32 = 0x0200;      // KEY_WOW64_32KEY

// RegOpenKeyExW. On success `key` owns the opened key; on failure it is left empty.
LONG OpenRegistryKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key);

// RegCreateKeyExW without class, non-volatile: opens the key, creating it and any missing parents.
LONG CreateRegistryKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key);

// RegQueryValueExW. `size` is the buffer's size in bytes on entry and the value's size on return
// (also when the buffer is too small, ERROR_MORE_DATA). `data` may be null to ask for the size only.
LONG QueryRegistryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size);

// RegSetValueExW with the raw bytes of the value.
LONG SetRegistryValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size);

// RegDeleteValueW.
LONG DeleteRegistryValue(HKEY key, const std::wstring& name);

// RegEnumKeyExW for the subkey at `index`. `length` is the buffer's size in characters on entry and
// the name's length without terminator on success; ERROR_MORE_DATA means the buffer is too small,
// ERROR_NO_MORE_ITEMS that the index is past the last subkey.
LONG EnumRegistryKey(HKEY key, DWORD index, wchar_t* name, DWORD& length);

}  // namespace platform
