// The user-interface thread's wait for a worker that may send to its windows.
#include "platform/ui/message_wait.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <atomic>
#include <thread>

namespace {

// A hidden window of the calling thread, destroyed with the object.
class ThreadWindow {
public:
    ThreadWindow()
        : handle_(::CreateWindowExW(0, L"STATIC", L"before", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                    ::GetModuleHandleW(nullptr), nullptr)) {}
    ~ThreadWindow() { ::DestroyWindow(handle_); }
    HWND handle() const { return handle_; }

private:
    HWND handle_;
};

}  // namespace

// A worker that sends to a window of the waiting thread (as ShowWindow, EnableWindow and a message
// box owned by it do) gets its answer, so the worker ends and so does the wait. A wait that answered
// nothing would leave the worker's send hanging until its time-out.
TEST(WaitAnsweringSentMessages, AnswersWhatTheWorkerSends) {
    const ThreadWindow window;
    ASSERT_NE(nullptr, window.handle());
    std::atomic<bool> done{false};
    LRESULT sent = 0;
    std::thread worker([&] {
        DWORD_PTR result = 0;
        sent = ::SendMessageTimeoutW(window.handle(), WM_SETTEXT, 0, reinterpret_cast<LPARAM>(L"after"), SMTO_NORMAL,
                                     10000, &result);
        done = true;
    });
    platform::ui::WaitAnsweringSentMessages([&] { return done.load(); });
    worker.join();
    EXPECT_NE(0, sent) << "the worker's message was not answered";
    wchar_t text[16] = {};
    ::GetWindowTextW(window.handle(), text, 16);
    EXPECT_STREQ(L"after", text);
}

// Nothing but sent messages runs meanwhile: what was posted is still queued after the wait.
TEST(WaitAnsweringSentMessages, LeavesPostedMessagesQueued) {
    const ThreadWindow window;
    ASSERT_TRUE(::PostMessageW(window.handle(), WM_APP + 7, 0, 0));
    int asked = 0;
    platform::ui::WaitAnsweringSentMessages([&] { return ++asked > 3; }, 1);
    MSG message{};
    EXPECT_TRUE(::PeekMessageW(&message, window.handle(), WM_APP + 7, WM_APP + 7, PM_REMOVE));
}
