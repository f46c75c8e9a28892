// The import slot that replaces kernel32's GetTickCount64 still answers the tick count, and the
// thread library's timed waits that use it still time out.
#include <gtest/gtest.h>

#include <windows.h>

#include <chrono>
#include <condition_variable>
#include <mutex>

extern "C" __declspec(dllimport) ULONGLONG WINAPI GetTickCount64();

TEST(XpCompat, TickCount64AgreesWithTheTickCount) {
    const DWORD before = ::GetTickCount();
    const ULONGLONG wide = ::GetTickCount64();
    const DWORD after = ::GetTickCount();
    const DWORD low = static_cast<DWORD>(wide);
    EXPECT_LE(before - 50, low);
    EXPECT_GE(after + 50, low);
}

TEST(XpCompat, TimedWaitTimesOut) {
    std::mutex mutex;
    std::condition_variable never;
    std::unique_lock<std::mutex> lock(mutex);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(std::cv_status::timeout, never.wait_for(lock, std::chrono::milliseconds(50)));
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(40));
}
