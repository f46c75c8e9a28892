#pragma once
// How much each read of a response asks for. A blocking read of the platform's HTTP library returns
// only when it has all it asked for or the response has ended, so asking for more than the line
// brings in a short while holds up the progress shown and a cancellation; asking for little costs
// one call per small piece, and on a fast line the calls then set the pace. (The platform can say
// how much has arrived, but it may count no more than its own small buffer, and asking costs a call
// too.) So the first read asks for what has arrived; every later one for what the line brought in
// kReadTime at the pace of the reads before it, at most twice what the last read asked for (so that
// a read that found its data piled up does not commit the next to a long wait) and at most the
// buffer.

#include <windows.h>

#include <chrono>
#include <cstdint>

namespace libminiinstaller {

class CReadSize {
public:
    using Clock = std::chrono::steady_clock;
    // About how long one read should wait for its data.
    static constexpr std::chrono::milliseconds kReadTime{250};

    // `largest`: the buffer's size. `start`: when the first read's wait began.
    CReadSize(DWORD largest, Clock::time_point start) : largest_(largest), lastEnd_(start) {}

    // Whether the next read's size depends on how much has arrived: until a read has brought data.
    bool NeedsAvailable() const { return bytesPerReadTime_ == 0; }

    // The size of the next read. `available`: what the platform reported as arrived, while
    // NeedsAvailable (ignored afterwards); with none reported (the response has ended, or the
    // platform cannot tell) the whole buffer, so that the read itself tells the end from more data.
    DWORD Ask(DWORD available);

    // A read returned `bytes` at `now`: the pace since the previous one ended.
    void Record(DWORD bytes, Clock::time_point now);

private:
    DWORD largest_;
    DWORD lastAsked_ = 0;
    Clock::time_point lastEnd_;
    uint64_t bytesPerReadTime_ = 0;  // what the line brings in kReadTime; 0 until a read has brought data
};

}  // namespace libminiinstaller
