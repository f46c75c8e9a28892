// Calls beside the caller: what a call that returns, one that is cancelled and one that is late give.
#include "download/call_thread.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <thread>

using libminiinstaller::CCallThread;
using std::chrono::steady_clock;
using namespace std::chrono_literals;

TEST(CallThread, RunsCallsInTurnOnAThreadOfItsOwn) {
    CCallThread calls;
    const std::atomic<bool> cancelled{false};
    std::thread::id ranOn;
    int value = 0;
    for (int i = 1; i <= 3; ++i) {
        EXPECT_EQ(CCallThread::Outcome::Returned,
                  calls.Run([&] { value += i; ranOn = std::this_thread::get_id(); }, cancelled, steady_clock::time_point::max()));
    }
    EXPECT_EQ(6, value);
    EXPECT_NE(std::this_thread::get_id(), ranOn);
    EXPECT_FALSE(calls.IsSpent());
}

// A call that blocks is left behind at the cancellation or the deadline; it keeps what it owns and
// ends by itself once it returns.
TEST(CallThread, BlockedCallIsLeftBehindAtTheCancellationOrTheDeadline) {
    for (const bool byCancellation : {true, false}) {
        auto release = std::make_shared<std::promise<void>>();
        auto owned = std::make_shared<int>(0);
        std::atomic<bool> cancelled{false};
        const auto started = steady_clock::now();
        CCallThread::Outcome outcome;
        {
            CCallThread calls;
            std::thread canceller([&] {
                std::this_thread::sleep_for(200ms);
                if (byCancellation) cancelled = true;
            });
            const auto deadline = byCancellation ? steady_clock::time_point::max() : started + 200ms;
            outcome = calls.Run([release, owned] { release->get_future().wait(); *owned = 1; }, cancelled, deadline);
            canceller.join();
            EXPECT_TRUE(calls.IsSpent());
        }  // destroying it does not wait for the call
        EXPECT_EQ(byCancellation ? CCallThread::Outcome::Cancelled : CCallThread::Outcome::TimedOut, outcome);
        EXPECT_LT(steady_clock::now() - started, 2s);
        EXPECT_EQ(0, *owned);
        release->set_value();
        for (const auto deadline = steady_clock::now() + 5s; owned.use_count() > 1 && steady_clock::now() < deadline;)
            std::this_thread::sleep_for(10ms);
        EXPECT_EQ(1, *owned) << "the call left behind ran to its end";
        EXPECT_EQ(1, owned.use_count()) << "and let go of what it owned";
    }
}
