#pragma once
// Runs calls that may block for as long as the network likes (sending a request and waiting for its
// answer, waiting for data) on a thread of their own, while the caller waits with the user's
// cancellation and a deadline in view. A call that has not returned when either comes is left
// behind: the caller goes on at once, and the thread ends when the call returns.
//
// Why a thread and not the calls' own time-outs or closing their handle: a send whose answer is late
// cannot be taken up again after a time-out (the request would have to be sent anew), and closing a
// handle from another thread ends a blocked call on some platforms but not on others (under Wine a
// blocked read went on). Waiting beside the call ends the wait the same way everywhere; the
// platform's own time-outs, set by the caller, only bound how long a call left behind lives on.
//
// Because it may outlive the caller's frame, a call must own what it touches (by value or by shared
// pointer), never refer to the caller's stack. One call at a time; not for sharing between threads.

#include "platform/unique_handle.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace libminiinstaller {

class CCallThread {
public:
    using Clock = std::chrono::steady_clock;
    enum class Outcome { Returned, Cancelled, TimedOut };

    CCallThread();
    // Joins the thread when it is idle; a thread whose call was left behind was let go already.
    ~CCallThread();
    CCallThread(const CCallThread&) = delete;
    CCallThread& operator=(const CCallThread&) = delete;

    // Runs `call` on the thread (started on first use) and waits until it returns, `cancelled` is
    // set, or `deadline` passes, whichever comes first; cancellation is seen within about 20 ms.
    // After Cancelled or TimedOut the call is left running and this object is spent: Run may not be
    // called again.
    Outcome Run(std::function<void()> call, const std::atomic<bool>& cancelled, Clock::time_point deadline);

    bool IsSpent() const { return spent_; }

private:
    struct Shared;
    static void Serve(std::shared_ptr<Shared> shared);

    std::shared_ptr<Shared> shared_;
    platform::UniqueKernelHandle thread_;  // null until the first call, and once the thread is let go
    bool spent_ = false;
};

}  // namespace libminiinstaller
