#pragma once
// File names of loaded modules and their version resources (version.dll). Thin wrappers: failures
// are reported as the underlying calls report them, with the thread's last error left set. The
// version functions come from the system folder's version.dll, loaded on first use; when it cannot
// be loaded they throw libminiinstaller::CException (platform/system_module.h).

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace platform {

// GetModuleFileNameW into a buffer of `capacity` characters; empty when the call returns 0.
std::wstring GetModuleFileNameOf(HMODULE module, DWORD capacity);

// GetFileVersionInfoSizeW: the size of the file's version block, 0 when it has none or on failure.
DWORD GetFileVersionInfoSizeOf(const std::wstring& path);

// GetFileVersionInfoW into a block of `size` bytes; false on failure.
bool ReadFileVersionInfo(const std::wstring& path, DWORD size, std::vector<std::uint8_t>& block);

// VerQueryValueW: points `value`/`length` into `block`; false when the sub-block is missing.
bool QueryVersionValue(std::vector<std::uint8_t>& block, const std::wstring& subBlock, const void*& value,
                       UINT& length);

// The fixed part of a version block (sub-block "\\"); empty when the block has none or it is shorter
// than the structure.
std::optional<VS_FIXEDFILEINFO> QueryFixedFileInfo(std::vector<std::uint8_t>& block);

}  // namespace platform
