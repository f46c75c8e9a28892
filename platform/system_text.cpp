#include "platform/system_text.h"

namespace platform {

DWORD FormatSystemMessage(DWORD code, DWORD languageId, wchar_t* buffer, DWORD size) {
    return ::FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, code, languageId,
                            buffer, size, nullptr);
}

}  // namespace platform
