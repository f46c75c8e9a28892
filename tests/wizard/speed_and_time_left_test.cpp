// The download page's speed and time left: the estimator fed by a clock of the test's own, tick by
// tick as the page's timer feeds it, and the estimate in the catalog's words.
#include "wizard/speed_and_time_left.h"

#include "lib/i18n/catalog.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

using libminiinstaller::CDownloadEstimator;
using libminiinstaller::DownloadEstimate;
using libminiinstaller::FormatDownloadEstimate;

namespace {

// Speeds in decimal units, so that every tick brings whole bytes.
constexpr std::int64_t kKB = 1000, kMB = 1000 * 1000;
constexpr std::int64_t kKiB = 1024, kMiB = 1024 * 1024;
constexpr DWORD kTickMs = 100;  // the page's timer

// A download as the page's timer sees it: every tick the clock moves on and the line brings what
// its speed gives. Starts just before the millisecond count wraps, as it may on a real machine.
class Line {
public:
    explicit Line(std::int64_t total) : total_(total) {}

    // Ticks for `ms` at `bytesPerSecond`; returns what was shown at the last tick.
    std::optional<DownloadEstimate> Run(DWORD ms, std::int64_t bytesPerSecond, bool paused = false) {
        for (DWORD elapsed = 0; elapsed < ms; elapsed += kTickMs) {
            now_ += kTickMs;
            bytes_ += bytesPerSecond * kTickMs / 1000;
            const std::optional<DownloadEstimate> shown = estimator_.Observe(now_, bytes_, total_, paused);
            if (shown.has_value() != last_.has_value() ||
                (shown && (shown->bytesPerSecond != last_->bytesPerSecond || shown->secondsLeft != last_->secondsLeft))) {
                if (shown && last_) changes_.push_back(now_);
                last_ = shown;
            }
        }
        return last_;
    }
    // The count starts again from `bytes` (a download that starts over).
    void SetBytes(std::int64_t bytes) { bytes_ = bytes; }
    // When a shown estimate changed into another one.
    const std::vector<DWORD>& Changes() const { return changes_; }

private:
    CDownloadEstimator estimator_;
    std::int64_t total_;
    std::int64_t bytes_ = 0;
    DWORD now_ = 0xFFFFFFFFu - 3000;
    std::optional<DownloadEstimate> last_;
    std::vector<DWORD> changes_;
};

void ExpectChangesAtMostOnceASecond(const Line& line) {
    for (size_t i = 1; i < line.Changes().size(); ++i) {
        EXPECT_GE(line.Changes()[i] - line.Changes()[i - 1], CDownloadEstimator::kSteadyMs) << "change " << i;
    }
}

}  // namespace

TEST(DownloadEstimator, SteadyLineIsShownAfterTwoSecondsWithItsSpeedAndTimeLeft) {
    Line line(100 * kMB);
    EXPECT_FALSE(line.Run(1900, kMB).has_value());
    std::optional<DownloadEstimate> shown = line.Run(300, kMB);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(std::uint64_t(kMB), shown->bytesPerSecond);
    shown = line.Run(20000, kMB);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(std::uint64_t(kMB), shown->bytesPerSecond);
    // 22.2 MB are in, 77.8 left: 77.8 s, rounded up; the shown one is at most a second old.
    EXPECT_NEAR(78.0, double(shown->secondsLeft), 1.0);
    ExpectChangesAtMostOnceASecond(line);
}

TEST(DownloadEstimator, LineThatSpeedsUpIsFollowedSmoothlyWithinFiveSeconds) {
    Line line(1000 * kMB);
    line.Run(10000, kMB);
    const std::optional<DownloadEstimate> soon = line.Run(1500, 2 * kMB);
    ASSERT_TRUE(soon.has_value());
    EXPECT_GT(soon->bytesPerSecond, std::uint64_t(kMB));
    EXPECT_LT(soon->bytesPerSecond, std::uint64_t(3 * kMB / 2)) << "a jump, not an average";
    const std::optional<DownloadEstimate> later = line.Run(5000, 2 * kMB);
    ASSERT_TRUE(later.has_value());
    EXPECT_EQ(std::uint64_t(2 * kMB), later->bytesPerSecond);
    ExpectChangesAtMostOnceASecond(line);
}

TEST(DownloadEstimator, StallHidesItAndTheLineAfterwardsIsMeasuredAfresh) {
    Line line(1000 * kMB);
    line.Run(8000, 512 * kKB);
    EXPECT_TRUE(line.Run(2900, 0).has_value()) << "a short pause is no stall";
    EXPECT_FALSE(line.Run(200, 0).has_value());
    EXPECT_FALSE(line.Run(30000, 0).has_value());
    EXPECT_FALSE(line.Run(1900, 2 * kMB).has_value()) << "two seconds of new data first";
    const std::optional<DownloadEstimate> shown = line.Run(300, 2 * kMB);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(std::uint64_t(2 * kMB), shown->bytesPerSecond) << "the stall is not averaged in";
}

TEST(DownloadEstimator, ResumeThatStartsOverIsMeasuredAfresh) {
    Line line(100 * kMB);
    line.Run(6000, 4 * kMB);
    line.SetBytes(0);
    EXPECT_FALSE(line.Run(100, kMB).has_value());
    EXPECT_FALSE(line.Run(1800, kMB).has_value());
    const std::optional<DownloadEstimate> shown = line.Run(300, kMB);
    ASSERT_TRUE(shown.has_value());
    EXPECT_EQ(std::uint64_t(kMB), shown->bytesPerSecond);
    EXPECT_EQ(std::uint64_t(98), shown->secondsLeft);  // 2.1 of 100 MB in, at 1 MB/s
}

TEST(DownloadEstimator, HiddenWhileItCannotBeKnown) {
    {   // The retry prompt (or any box) over the page hides it at once and starts the measure over.
        Line line(100 * kMB);
        line.Run(5000, kMB);
        EXPECT_FALSE(line.Run(100, kMB, true).has_value());
        EXPECT_FALSE(line.Run(1900, kMB).has_value());
        EXPECT_TRUE(line.Run(300, kMB).has_value());
    }
    {   // No total.
        Line line(0);
        EXPECT_FALSE(line.Run(10000, kMB).has_value());
    }
    {   // The download has ended: the count is the total to the byte.
        Line line(3 * kMB);
        EXPECT_TRUE(line.Run(2500, kMB).has_value());
        EXPECT_FALSE(line.Run(500, kMB).has_value());
    }
}

TEST(DownloadEstimateText, UnitsAndRoundingThatReadAtAGlance) {
    libi18nlite::InstallCatalog({
        {L"DOWNLOAD_SPEED_KB", L"{KILOBYTES} KB/s"},
        {L"DOWNLOAD_SPEED_MB", L"{WHOLE}.{TENTHS} MB/s"},
        {L"DOWNLOAD_SECONDS_LEFT", L"{SPEED}, about {SECONDS} s left"},
        {L"DOWNLOAD_MINUTES_LEFT", L"{SPEED}, about {MINUTES} min left"},
        {L"DOWNLOAD_HOURS_LEFT", L"{SPEED}, about {HOURS} h {MINUTES} min left"},
    });
    const struct {
        std::uint64_t bytesPerSecond, secondsLeft;
        const wchar_t* text;
    } cases[] = {
        {100, 1, L"1 KB/s, about 5 s left"},                      // never 0 KB/s
        {850 * kKiB, 12, L"850 KB/s, about 15 s left"},           // seconds by fives, upwards
        {1023 * kKiB + 600, 55, L"1.0 MB/s, about 55 s left"},    // 1023.6 KB/s reads as 1.0 MB/s
        {1023 * kKiB + 400, 56, L"1023 KB/s, about 1 min left"},
        {2516582, 89, L"2.4 MB/s, about 1 min left"},             // 2.4 MiB/s; 1.48 min
        {kMiB, 90, L"1.0 MB/s, about 2 min left"},
        {120 * kMiB + kMiB / 20 + 1, 3569, L"120.1 MB/s, about 59 min left"},  // just above 120.05
        {kKiB, 3570, L"1 KB/s, about 1 h 0 min left"},
        {kKiB, 7 * 3600 + 5 * 60, L"1 KB/s, about 7 h 5 min left"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.text, FormatDownloadEstimate({c.bytesPerSecond, c.secondsLeft})) << c.bytesPerSecond;
    }
    // The catalog orders the parts and writes the decimal mark.
    libi18nlite::InstallCatalog({{L"DOWNLOAD_SPEED_MB", L"{WHOLE},{TENTHS} MB/s"},
                                 {L"DOWNLOAD_MINUTES_LEFT", L"noch etwa {MINUTES} Min. ({SPEED})"}});
    EXPECT_EQ(L"noch etwa 3 Min. (2,4 MB/s)", FormatDownloadEstimate({2516582, 180}));
    libi18nlite::InstallCatalog({});
}
