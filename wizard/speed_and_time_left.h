#pragma once
// The download page's line of speed and time left ("1.4 MB/s, about 3 min left"). The estimator is
// fed what the page's timer reads anyway (a millisecond count and the byte counters), so it costs
// the download itself nothing. Its speed is the average over the last five seconds, so that one
// slow or quick read does not make it jump; it is shown only once two seconds of data are in,
// changes at most once a second, and is hidden whenever it cannot be known: without a total,
// while nothing arrives, while the page is paused (a box over it), after the download ends.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <optional>
#include <string>

namespace libminiinstaller {

struct DownloadEstimate {
    std::uint64_t bytesPerSecond = 0;  // above 0
    std::uint64_t secondsLeft = 0;     // rounded up; above 0
};

class CDownloadEstimator {
public:
    // How far back the average reaches, how much data it needs before it is shown, how long it
    // stays unchanged at least, and how long without a new byte hides it and starts it over.
    static constexpr DWORD kAverageMs = 5000;
    static constexpr DWORD kWarmUpMs = 2000;
    static constexpr DWORD kSteadyMs = 1000;
    static constexpr DWORD kStallMs = 3000;

    // One look at the download at `nowMs` (a GetTickCount reading: wrapping is harmless):
    // `downloaded` of `total` bytes (total 0 or less: not known). `paused`: the page is not in the
    // user's hands (a box is open over it); the measure starts over afterwards, as after a stall or
    // a download that starts again from a lower count. Returns the estimate to show, if any.
    const std::optional<DownloadEstimate>& Observe(DWORD nowMs, std::int64_t downloaded, std::int64_t total,
                                                   bool paused);

    // Forgets everything: nothing is shown until two seconds of new data are in.
    void Reset();

private:
    struct Sample {
        DWORD ms;
        std::int64_t bytes;
    };

    // From `nowMs` on, measure from `bytes` afresh.
    void StartOver(DWORD nowMs, std::int64_t bytes);

    std::deque<Sample> samples_;  // oldest first; the first at least kAverageMs old once there is such
    DWORD startMs_ = 0;           // when the current measure began
    DWORD lastGainMs_ = 0;        // when the count last grew
    DWORD shownMs_ = 0;           // when the shown estimate last changed
    std::optional<DownloadEstimate> shown_;
};

// The estimate in the catalog's words: the speed in KB/s below 1 MB/s (whole kilobytes, at least 1),
// else in MB/s with one decimal (units of 2^10 and 2^20 bytes, as the progress text counts them);
// the time left in seconds (by fives) below a minute, in minutes below an hour, else in hours and
// minutes.
std::wstring FormatDownloadEstimate(const DownloadEstimate& estimate);

}  // namespace libminiinstaller
