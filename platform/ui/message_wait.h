#pragma once
// Waiting on the user-interface thread for another thread that may still send this thread's windows
// a message: ShowWindow, EnableWindow and a message box owned by one of them all send, and wait for
// the answer. Such a wait has to answer those messages, or each thread would wait for the other.

#include <functional>

namespace platform::ui {

// Returns once `done()` is true. Meanwhile answers the messages that other threads send to this
// thread's windows, and nothing else: posted messages, input and timers stay queued. `done` is
// asked again at least every `pollMilliseconds`.
void WaitAnsweringSentMessages(const std::function<bool()>& done, unsigned pollMilliseconds = 20);

}  // namespace platform::ui
