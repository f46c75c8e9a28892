#include "wizard/speed_and_time_left.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/number_text.h"

namespace libminiinstaller {

const std::optional<DownloadEstimate>& CDownloadEstimator::Observe(DWORD nowMs, std::int64_t downloaded,
                                                                   std::int64_t total, bool paused) {
    if (paused || total <= 0 || downloaded >= total) {
        Reset();
        return shown_;
    }
    if (samples_.empty() || downloaded < samples_.back().bytes) {
        StartOver(nowMs, downloaded);
        return shown_;
    }
    if (downloaded == samples_.back().bytes) {
        // Nothing has come yet since the measure began: it begins when data does. Nothing for a
        // while after data came: a stall, after which the line may be another.
        if (samples_.size() == 1 || nowMs - lastGainMs_ >= kStallMs) StartOver(nowMs, downloaded);
        return shown_;
    }
    lastGainMs_ = nowMs;
    samples_.push_back({nowMs, downloaded});
    while (samples_.size() > 2 && nowMs - samples_[1].ms >= kAverageMs) samples_.pop_front();
    if (nowMs - startMs_ < kWarmUpMs || (shown_ && nowMs - shownMs_ < kSteadyMs)) return shown_;

    const Sample& first = samples_.front();
    const DWORD span = nowMs - first.ms;  // at least the warm-up: the first sample is the start's
    const auto gained = static_cast<std::uint64_t>(downloaded - first.bytes);
    const std::uint64_t bytesPerSecond = gained * 1000 / span;
    if (bytesPerSecond == 0) {
        shown_.reset();
        return shown_;
    }
    const auto left = static_cast<std::uint64_t>(total - downloaded);
    shown_ = DownloadEstimate{bytesPerSecond, (left + bytesPerSecond - 1) / bytesPerSecond};
    shownMs_ = nowMs;
    return shown_;
}

void CDownloadEstimator::Reset() {
    samples_.clear();
    shown_.reset();
}

void CDownloadEstimator::StartOver(DWORD nowMs, std::int64_t bytes) {
    Reset();
    samples_.push_back({nowMs, bytes});
    startMs_ = lastGainMs_ = nowMs;
}

namespace {

std::wstring Number(std::uint64_t value) { return platform::DecimalText(value); }

std::wstring FormatSpeed(std::uint64_t bytesPerSecond) {
    const std::uint64_t kilobytes = (bytesPerSecond + 512) / 1024;
    if (kilobytes < 1024) {
        return libi18nlite::ReplaceAll(libi18nlite::Translate(L"DOWNLOAD_SPEED_KB"), L"{KILOBYTES}",
                                       Number(kilobytes == 0 ? 1 : kilobytes));
    }
    constexpr std::uint64_t kMegabyte = std::uint64_t{1} << 20;
    const std::uint64_t tenths = (bytesPerSecond * 10 + kMegabyte / 2) / kMegabyte;
    return libi18nlite::ApplyPlaceholders(libi18nlite::Translate(L"DOWNLOAD_SPEED_MB"),
                                          {{L"{WHOLE}", Number(tenths / 10)}, {L"{TENTHS}", Number(tenths % 10)}});
}

}  // namespace

std::wstring FormatDownloadEstimate(const DownloadEstimate& estimate) {
    const std::wstring speed = FormatSpeed(estimate.bytesPerSecond);
    const std::uint64_t seconds = estimate.secondsLeft;
    if (seconds <= 55) {
        return libi18nlite::ApplyPlaceholders(libi18nlite::Translate(L"DOWNLOAD_SECONDS_LEFT"),
                                              {{L"{SPEED}", speed}, {L"{SECONDS}", Number((seconds + 4) / 5 * 5)}});
    }
    const std::uint64_t minutes = (seconds + 30) / 60;
    if (minutes < 60) {
        return libi18nlite::ApplyPlaceholders(libi18nlite::Translate(L"DOWNLOAD_MINUTES_LEFT"),
                                              {{L"{SPEED}", speed}, {L"{MINUTES}", Number(minutes)}});
    }
    return libi18nlite::ApplyPlaceholders(
        libi18nlite::Translate(L"DOWNLOAD_HOURS_LEFT"),
        {{L"{SPEED}", speed}, {L"{HOURS}", Number(minutes / 60)}, {L"{MINUTES}", Number(minutes % 60)}});
}

}  // namespace libminiinstaller
