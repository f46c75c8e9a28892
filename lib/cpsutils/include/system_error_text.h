#pragma once
// The texts of error codes, from the message tables of the system and of WinINet. Every error text
// of the program is made here. Never throws for an unknown code; any thread may call these.

#include <windows.h>

#include <string>

namespace cpsutils {

// The two ways an error code's text is looked up.
enum class ErrorTextKind {
    // A Windows (or Windows Installer) code in the system's table, in the user's default language
    // where the table has it, else in the system's own order of languages; without the trailing
    // line break.
    System,
    // A WinINet code (12000 to 12175) in the table of the system folder's wininet.dll, any other
    // code in the system's table, in the system's own order of languages (language 0); the trailing
    // line break kept.
    Internet,
};

// The text for `code` looked up as `kind` says; empty when the table has none.
std::wstring GetErrorText(DWORD code, ErrorTextKind kind);

// GetErrorText(code, ErrorTextKind::System).
std::wstring GetSystemErrorText(DWORD code);

}  // namespace cpsutils
