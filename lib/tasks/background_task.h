#pragma once
// One unit of background work with its cancellation flag. The user-interface thread starts the work,
// polls it with IsRunning, and collects its outcome with Wait, which rethrows the work's exception
// with its type and data. Nothing is posted back: the only data shared with a running worker is the
// flag (and whatever counters the owner keeps atomically itself).

#include "platform/unique_handle.h"

#include <atomic>
#include <chrono>
#include <exception>
#include <functional>

namespace libminiinstaller {

class CBackgroundTask {
public:
    // The work reads the flag to learn that it should end early; it reports failure only by throwing.
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;

    CBackgroundTask() = default;
    // Stops the work (sets the flag and waits), so that no work outlives its owner.
    ~CBackgroundTask();

    CBackgroundTask(const CBackgroundTask&) = delete;
    CBackgroundTask& operator=(const CBackgroundTask&) = delete;

    // Stops any earlier work, clears the flag and runs `work` at once on a thread of its own. Throws
    // CException(L"Create thread", error) when no thread can be started.
    void Start(Work work);

    // True from Start until the work has returned or thrown; false when nothing was started or the
    // outcome has been collected. Never blocks.
    bool IsRunning() const;

    // Returns at once when nothing was started (or the outcome was already collected). Otherwise
    // blocks until the work ends, forgets it, and rethrows its exception if it threw.
    void Wait();

    // Sets the flag; does not wait.
    void RequestCancel();

    // When work was started and not collected: sets the flag, waits for its end and discards the
    // outcome, a failure included. Otherwise does nothing (the flag is left as it is).
    void Stop() noexcept;

    // Lets the work end by itself for at most `grace`, then stops it (Stop).
    void StopWithin(std::chrono::milliseconds grace) noexcept;

private:
    // The worker's thread until the outcome is collected. The worker writes failure_ before its thread
    // ends, and the user-interface thread reads it only after seeing that end.
    platform::UniqueKernelHandle thread_;
    std::exception_ptr failure_;
    std::atomic<bool> cancelled_{false};
};

}  // namespace libminiinstaller
