#pragma once

#include <windows.h>

#include <string>

namespace platform {

// FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS and
// FORMAT_MESSAGE_FROM_HMODULE with `module`, or FORMAT_MESSAGE_FROM_SYSTEM when `module` is null;
// `code`, `languageId`, no arguments): true and the text as the call gives it (trailing line break
// kept); false when the call gives none. The buffer the call allocated is released with LocalFree.
bool FormatMessageText(HMODULE module, DWORD code, DWORD languageId, std::wstring& text);

}  // namespace platform
