#include "lib/tasks/background_task.h"

#include "platform/thread.h"

#include <chrono>
#include <thread>
#include <utility>

namespace libminiinstaller {

CBackgroundTask::~CBackgroundTask() { Stop(); }

void CBackgroundTask::Start(Work work) {
    Stop();
    cancelled_.store(false);
    failure_ = nullptr;
    thread_ = platform::StartThread([work = std::move(work), this] {
        try {
            work(cancelled_);
        } catch (...) {
            failure_ = std::current_exception();
        }
    });
}

bool CBackgroundTask::IsRunning() const { return thread_ && !platform::HasEnded(thread_.get()); }

void CBackgroundTask::Wait() {
    if (!thread_) return;
    platform::WaitForEnd(thread_.get());
    thread_.reset();
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void CBackgroundTask::RequestCancel() { cancelled_.store(true); }

void CBackgroundTask::Stop() noexcept {
    if (!thread_) return;
    cancelled_.store(true);
    platform::WaitForEnd(thread_.get());
    thread_.reset();
    // The outcome of work that nobody collected is dropped on purpose.
    failure_ = nullptr;
}

void CBackgroundTask::StopWithin(std::chrono::milliseconds grace) noexcept {
    const auto deadline = std::chrono::steady_clock::now() + grace;
    while (IsRunning() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    Stop();
}

}  // namespace libminiinstaller
