#pragma once

#include <windows.h>

namespace platform {

// FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, languageId,
// buffer, size, nullptr): the number of characters written, 0 on failure.
DWORD FormatSystemMessage(DWORD code, DWORD languageId, wchar_t* buffer, DWORD size);

}  // namespace platform
