#include "platform/system_text.h"

#include "platform/unique_handle.h"

namespace platform {

bool FormatMessageText(HMODULE module, DWORD code, DWORD languageId, std::wstring& text) {
    const DWORD source = module ? FORMAT_MESSAGE_FROM_HMODULE : FORMAT_MESSAGE_FROM_SYSTEM;
    wchar_t* buffer = nullptr;
    const DWORD length =
        ::FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_IGNORE_INSERTS | source, module, code,
                         languageId, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    const UniqueLocalMemory owner(buffer);
    if (length == 0 || buffer == nullptr) return false;
    text.assign(buffer, length);
    return true;
}

}  // namespace platform
