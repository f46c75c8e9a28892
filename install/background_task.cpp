#include "install/background_task.h"

#include <chrono>
#include <utility>

namespace libminiinstaller {

CBackgroundTask::~CBackgroundTask() { Stop(); }

void CBackgroundTask::Start(Work work) {
    Stop();
    cancelled_.store(false);
    // std::launch::async alone: a deferred start would run the work only inside Wait, and
    // IsRunning would never turn false.
    result_ = std::async(std::launch::async, [work = std::move(work), this] { work(cancelled_); });
}

bool CBackgroundTask::IsRunning() const {
    if (!result_.valid()) return false;
    return result_.wait_for(std::chrono::seconds(0)) != std::future_status::ready;
}

void CBackgroundTask::Wait() {
    if (!result_.valid()) return;
    // get() empties the future also when it rethrows.
    std::future<void> finished = std::move(result_);
    finished.get();
}

void CBackgroundTask::RequestCancel() { cancelled_.store(true); }

void CBackgroundTask::Stop() noexcept {
    if (!result_.valid()) return;
    cancelled_.store(true);
    std::future<void> finished = std::move(result_);
    try {
        finished.get();
    } catch (...) {
        // The outcome of work that nobody collected is dropped on purpose.
    }
}

}  // namespace libminiinstaller
