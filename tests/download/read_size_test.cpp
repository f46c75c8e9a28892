// How much each read asks for, on lines of known pace (no network: the times are made up).
#include "download/read_size.h"

#include <gtest/gtest.h>

#include <vector>

using libminiinstaller::CReadSize;
using namespace std::chrono_literals;

namespace {

constexpr DWORD kLargest = 256 * 1024;

// Feeds the read sizes a line that brings `bytesPerSecond`, each read returning what it asked for in the
// time the line takes to bring it; `available` is reported while they ask for it. The sizes
// asked for.
std::vector<DWORD> AskedOnALine(CReadSize& sizes, CReadSize::Clock::time_point& now, uint64_t bytesPerSecond,
                                DWORD available, int reads) {
    std::vector<DWORD> asked;
    for (int i = 0; i < reads; ++i) {
        const DWORD size = sizes.Ask(sizes.NeedsAvailable() ? available : 0);
        asked.push_back(size);
        now += std::chrono::microseconds(size * 1000000ull / bytesPerSecond);
        sizes.Record(size, now);
    }
    return asked;
}

}  // namespace

TEST(ReadSize, FirstReadTakesWhatHasArrivedOrWithNothingReportedTheWholeBuffer) {
    const auto start = CReadSize::Clock::now();
    CReadSize sizes(kLargest, start);
    EXPECT_TRUE(sizes.NeedsAvailable());
    EXPECT_EQ(1024u, sizes.Ask(1024));
    EXPECT_EQ(kLargest, CReadSize(kLargest, start).Ask(0));
    EXPECT_EQ(kLargest, CReadSize(kLargest, start).Ask(kLargest + 1));

    // A read that brought nothing (the response ended early) teaches nothing.
    sizes.Record(0, start + 1s);
    EXPECT_TRUE(sizes.NeedsAvailable());
}

TEST(ReadSize, FastLineGrowsToTheWholeBufferByDoubling) {
    auto now = CReadSize::Clock::now();
    CReadSize sizes(kLargest, now);
    const auto asked = AskedOnALine(sizes, now, 300'000'000, 8192, 8);
    EXPECT_EQ((std::vector<DWORD>{8192, 16384, 32768, 65536, 131072, kLargest, kLargest, kLargest}), asked);
    EXPECT_FALSE(sizes.NeedsAvailable());
}

TEST(ReadSize, SlowLineAsksForAQuarterSecondOfData) {
    auto now = CReadSize::Clock::now();
    CReadSize sizes(kLargest, now);
    const auto asked = AskedOnALine(sizes, now, 16384, 1024, 6);
    EXPECT_EQ((std::vector<DWORD>{1024, 2048, 4096, 4096, 4096, 4096}), asked);

    const auto crawl = AskedOnALine(sizes, now, 2, 1024, 3);  // two bytes a second: one byte at a time
    EXPECT_EQ((std::vector<DWORD>{4096, 1, 1}), crawl);
}

TEST(ReadSize, LineThatSlowsDownGetsSmallReadsAtOnce) {
    auto now = CReadSize::Clock::now();
    CReadSize sizes(kLargest, now);
    AskedOnALine(sizes, now, 300'000'000, 8192, 8);
    // The read under way when the line slowed waits for its data; the next one asks for little.
    EXPECT_EQ(kLargest, sizes.Ask(0));
    now += 16s;
    sizes.Record(kLargest, now);
    EXPECT_EQ(4096u, sizes.Ask(0));
}

// A read that found its data waiting (it returned at once) does not commit the next to more than
// twice as long a wait.
TEST(ReadSize, OneQuickReadAtMostDoublesTheNext) {
    auto now = CReadSize::Clock::now();
    CReadSize sizes(kLargest, now);
    AskedOnALine(sizes, now, 16384, 1024, 4);
    EXPECT_EQ(4096u, sizes.Ask(0));
    now += 100us;
    sizes.Record(4096, now);
    EXPECT_EQ(8192u, sizes.Ask(0));
}
