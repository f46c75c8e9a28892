#include "lib/tasks/background_task.h"

#include "lib/cpsutils/include/error.h"
#include "platform/installer_exception.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

using libminiinstaller::CBackgroundTask;
using namespace std::chrono_literals;

namespace {

// Generous: only a broken task makes a test wait this long.
constexpr auto kPatience = 20s;

void WaitUntilEnded(const CBackgroundTask& task) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    while (task.IsRunning() && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
}

// Work that runs until its flag is set, then reports what it saw through `sawCancel`.
CBackgroundTask::Work RunUntilCancelled(std::promise<void>& started, std::promise<bool>& sawCancel) {
    return [&started, &sawCancel](const std::atomic<bool>& cancelled) {
        started.set_value();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!cancelled && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        sawCancel.set_value(cancelled.load());
    };
}

}  // namespace

TEST(BackgroundTask, NeverStartedIsIdle) {
    CBackgroundTask task;
    EXPECT_FALSE(task.IsRunning());
    task.Wait();
    task.Stop();
}

TEST(BackgroundTask, WorkStartsAtOnceWithoutBeingAskedForItsResult) {
    CBackgroundTask task;
    std::promise<void> began;
    std::promise<void> release;
    auto releaseFuture = release.get_future().share();
    task.Start([&](const std::atomic<bool>& cancelled) {
        EXPECT_FALSE(cancelled.load());
        EXPECT_NE(std::this_thread::get_id(), std::thread::id());
        began.set_value();
        releaseFuture.wait();
    });
    // A deferred start would never get here: nothing has asked for the result.
    ASSERT_EQ(std::future_status::ready, began.get_future().wait_for(kPatience));
    EXPECT_TRUE(task.IsRunning());
    release.set_value();
    WaitUntilEnded(task);
    EXPECT_FALSE(task.IsRunning());
    task.Wait();
}

TEST(BackgroundTask, WaitRethrowsTheFailureWithItsTypeOnceThenForgetsIt) {
    CBackgroundTask task;
    task.Start([](const std::atomic<bool>&) { throw libminiinstaller::CException(L"Create file"); });
    WaitUntilEnded(task);
    EXPECT_FALSE(task.IsRunning());
    try {
        task.Wait();
        ADD_FAILURE() << "Wait did not rethrow";
    } catch (const libminiinstaller::CException& e) {
        EXPECT_EQ(L"Create file", e.message());
    }
    task.Wait();  // the outcome was collected: returns at once

    task.Start([](const std::atomic<bool>&) { cpsutils::ThrowError(L"unknown product"); });
    EXPECT_THROW(task.Wait(), cpsutils::error);
}

TEST(BackgroundTask, RequestCancelSetsTheFlagWithoutWaiting) {
    CBackgroundTask task;
    std::promise<void> started;
    std::promise<void> sawCancel;
    std::promise<void> release;
    auto released = release.get_future();
    task.Start([&](const std::atomic<bool>& cancelled) {
        started.set_value();
        const auto deadline = std::chrono::steady_clock::now() + kPatience;
        while (!cancelled && std::chrono::steady_clock::now() < deadline) std::this_thread::sleep_for(1ms);
        if (cancelled) sawCancel.set_value();
        released.wait_for(kPatience);
    });
    started.get_future().wait();
    task.RequestCancel();  // returns while the work still holds on after seeing the flag
    ASSERT_EQ(std::future_status::ready, sawCancel.get_future().wait_for(kPatience));
    EXPECT_TRUE(task.IsRunning());
    release.set_value();
    task.Wait();
}

TEST(BackgroundTask, StopCancelsWaitsAndSwallowsTheOutcome) {
    CBackgroundTask task;
    std::promise<void> started;
    std::atomic<bool> returned{false};
    task.Start([&](const std::atomic<bool>& cancelled) {
        started.set_value();
        while (!cancelled) std::this_thread::sleep_for(1ms);
        std::this_thread::sleep_for(50ms);  // the caller of Stop must still be waiting after this
        returned = true;
        throw libminiinstaller::CException(L"Save file");
    });
    started.get_future().wait();
    task.Stop();
    EXPECT_TRUE(returned.load());
    EXPECT_FALSE(task.IsRunning());
    EXPECT_NO_THROW(task.Wait());
}

TEST(BackgroundTask, StartStopsTheEarlierWorkAndGivesTheNewOneAClearFlag) {
    CBackgroundTask task;
    std::promise<void> started;
    std::promise<bool> sawCancel;
    auto firstSaw = sawCancel.get_future();
    task.Start(RunUntilCancelled(started, sawCancel));
    started.get_future().wait();

    bool firstEndedBeforeSecond = false;
    bool secondSawFlag = true;
    task.Start([&](const std::atomic<bool>& cancelled) {
        firstEndedBeforeSecond = firstSaw.wait_for(0s) == std::future_status::ready;
        secondSawFlag = cancelled.load();
    });
    task.Wait();
    EXPECT_TRUE(firstEndedBeforeSecond);
    EXPECT_TRUE(firstSaw.get());
    EXPECT_FALSE(secondSawFlag);
}

TEST(BackgroundTask, DestructionStopsRunningWork) {
    std::promise<void> started;
    std::promise<bool> sawCancel;
    auto saw = sawCancel.get_future();
    {
        CBackgroundTask task;
        task.Start(RunUntilCancelled(started, sawCancel));
        started.get_future().wait();
    }
    ASSERT_EQ(std::future_status::ready, saw.wait_for(0s));
    EXPECT_TRUE(saw.get());
}
