#pragma once
// The door to version resources of files (version.dll).

#include <windows.h>

#include <optional>
#include <string>
#include <vector>

namespace platform {

// GetFileVersionInfoSizeW: the size of the file's version block in bytes, 0 when the file is missing
// or has no version resource.
DWORD GetFileVersionInfoSize(const std::wstring& path);

// GetFileVersionInfoW into a block of `size` bytes; empty when the call fails.
std::vector<BYTE> GetFileVersionInfo(const std::wstring& path, DWORD size);

// VerQueryValueW for the root block "\": the fixed part of the version block. Empty when the block
// has none or it is shorter than the structure.
std::optional<VS_FIXEDFILEINFO> QueryFixedFileInfo(const std::vector<BYTE>& block);

}  // namespace platform
