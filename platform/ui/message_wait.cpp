#include "platform/ui/message_wait.h"

#include <windows.h>

namespace platform::ui {

void WaitAnsweringSentMessages(const std::function<bool()>& done, unsigned pollMilliseconds) {
    while (!done()) {
        // Wakes when a message is sent to this thread, or after the poll period.
        ::MsgWaitForMultipleObjectsEx(0, nullptr, pollMilliseconds, QS_SENDMESSAGE, 0);
        // Peeking delivers the messages sent to this thread; with this filter no other message is
        // looked at.
        MSG message;
        ::PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
    }
}

}  // namespace platform::ui
