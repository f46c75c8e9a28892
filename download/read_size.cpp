#include "download/read_size.h"

#include <algorithm>

namespace libminiinstaller {

DWORD CReadSize::Ask(DWORD available) {
    uint64_t size = 0;
    if (NeedsAvailable()) {
        size = available != 0 ? available : largest_;
    } else {
        size = std::min<uint64_t>(bytesPerReadTime_, 2 * static_cast<uint64_t>(lastAsked_));
    }
    size = std::clamp<uint64_t>(size, 1, largest_);
    return lastAsked_ = static_cast<DWORD>(size);
}

void CReadSize::Record(DWORD bytes, Clock::time_point now) {
    const auto waited = std::max(std::chrono::duration_cast<std::chrono::microseconds>(now - lastEnd_),
                                 std::chrono::microseconds(1));
    lastEnd_ = now;
    if (bytes == 0) return;
    const auto readTime = std::chrono::duration_cast<std::chrono::microseconds>(kReadTime);
    const uint64_t paced =
        static_cast<uint64_t>(bytes) * static_cast<uint64_t>(readTime.count()) / static_cast<uint64_t>(waited.count());
    bytesPerReadTime_ = std::max<uint64_t>(paced, 1);
}

}  // namespace libminiinstaller
