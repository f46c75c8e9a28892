#pragma once
// The door to the registry. Each operation is one registry call with the same arguments and the
// same result code (ERROR_SUCCESS or a Windows error code); deciding what a failure means is left to
// the callers, for whom absence is a normal answer.
//
// Access masks are the SDK's: KEY_READ, KEY_READ | KEY_WRITE, and a view flag (KEY_WOW64_64KEY or
// KEY_WOW64_32KEY) where a caller chooses the 32-bit or 64-bit view of a 32-bit process on 64-bit
// Windows; without one the process's default view applies.

#include "platform/unique_handle.h"

#include <windows.h>

#include <string>

namespace platform {

class IRegistry {
public:
    virtual ~IRegistry() = default;

    // RegOpenKeyExW. On success `key` owns the opened key; on failure it is left empty.
    virtual LONG OpenKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) = 0;

    // RegCreateKeyExW without class, non-volatile: opens the key, creating it and any missing parents.
    virtual LONG CreateKey(HKEY root, const std::wstring& path, REGSAM access, UniqueRegKey& key) = 0;

    // RegQueryValueExW. `size` is the buffer's size in bytes on entry and the value's size on return
    // (also when the buffer is too small, ERROR_MORE_DATA). `data` may be null to ask for the size only.
    virtual LONG QueryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size) = 0;

    // RegSetValueExW with the raw bytes of the value.
    virtual LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) = 0;

    // RegDeleteValueW.
    virtual LONG DeleteValue(HKEY key, const std::wstring& name) = 0;

    // RegEnumKeyExW for the subkey at `index`. `length` is the buffer's size in characters on entry
    // and the name's length without terminator on success; ERROR_MORE_DATA means the buffer is too
    // small, ERROR_NO_MORE_ITEMS that the index is past the last subkey.
    virtual LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD& length) = 0;
};

}  // namespace platform
