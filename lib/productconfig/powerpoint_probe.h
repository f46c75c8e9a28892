#pragma once
// Finds an installed PowerPoint through the Office version keys below
// HKEY_LOCAL_MACHINE\SOFTWARE\Microsoft\Office.

#include <string>

namespace productconfig {

// The Office version key that a subkey of the Office key stands for: the first "<digits>.0" in its
// name, with the number in plain decimal ("016.0" and "Office16.0x" give "16.0"). Empty when the
// name holds none or the number is below `minimumMajor`.
std::wstring OfficeVersionKeyName(const std::wstring& subkeyName, int minimumMajor);

// The full path of "PowerPnt.exe" of the first Office version key (in enumeration order) whose
// number is at least `minimumMajor` and whose PowerPoint install root holds that file; empty when
// there is none. `view64` reads the 64-bit registry view instead of the 32-bit one. Never fails.
std::wstring FindPowerPoint(int minimumMajor, bool view64);

// The path of "PowerPnt.exe" below the "Path" of "<version key>\PowerPoint\InstallRoot", when that
// file exists; otherwise empty. Critical-error prompts are off while the file is tested, so a
// missing removable drive never asks the user.
std::wstring GetPowerPointPath(const std::wstring& versionKeyName, bool view64);

}  // namespace productconfig
