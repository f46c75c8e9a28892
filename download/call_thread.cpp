#include "download/call_thread.h"

#include "platform/thread.h"

#include <condition_variable>
#include <mutex>
#include <utility>

namespace libminiinstaller {
namespace {
// How often a waiting caller looks at the cancellation flag, which nothing signals.
constexpr std::chrono::milliseconds kCancelPoll{20};
}  // namespace

struct CCallThread::Shared {
    std::mutex lock;
    std::condition_variable changed;
    std::function<void()> call;  // the call waiting to run; empty while none is
    bool returned = false;       // the last call has returned
    bool leave = false;          // end the thread when idle (after the call that runs, if any)
};

CCallThread::CCallThread() : shared_(std::make_shared<Shared>()) {}

CCallThread::~CCallThread() {
    if (!thread_) return;
    {
        std::lock_guard<std::mutex> hold(shared_->lock);
        shared_->leave = true;
    }
    shared_->changed.notify_all();
    platform::WaitForEnd(thread_.get());
}

void CCallThread::Serve(std::shared_ptr<Shared> shared) {
    std::unique_lock<std::mutex> lock(shared->lock);
    for (;;) {
        shared->changed.wait(lock, [&] { return shared->call || shared->leave; });
        if (!shared->call) return;
        std::function<void()> call = std::exchange(shared->call, nullptr);
        lock.unlock();
        call();
        call = nullptr;  // what the call owns goes with it, on this thread
        lock.lock();
        shared->returned = true;
        shared->changed.notify_all();
        if (shared->leave) return;
    }
}

CCallThread::Outcome CCallThread::Run(std::function<void()> call, const std::atomic<bool>& cancelled,
                                      Clock::time_point deadline) {
    if (!thread_) thread_ = platform::StartThread([shared = shared_] { Serve(shared); });
    std::unique_lock<std::mutex> lock(shared_->lock);
    shared_->call = std::move(call);
    shared_->returned = false;
    shared_->changed.notify_all();
    for (;;) {
        if (shared_->changed.wait_for(lock, kCancelPoll, [&] { return shared_->returned; })) return Outcome::Returned;
        const bool stop = cancelled.load();
        if (stop || Clock::now() >= deadline) {
            shared_->leave = true;
            lock.unlock();
            thread_.reset();  // the thread goes on until the call returns, then ends by itself
            spent_ = true;
            return stop ? Outcome::Cancelled : Outcome::TimedOut;
        }
    }
}

}  // namespace libminiinstaller
