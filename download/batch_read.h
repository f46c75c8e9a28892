#pragma once
// One batch of reads of a response body: it reads and writes what comes in kBatchTime, so that the
// hand-overs between the transfer and the thread the reads wait on (CCallThread) are few and do not
// set the pace on a fast line, while every byte is written as it comes.
//
// A batch may be left behind (the transfer was cancelled, or the line stalled) with its read still
// waiting. When that read returns, the batch finds its space abandoned and touches nothing more: it
// owns the space, and reaches what it writes to only while the space is not abandoned.

#include "download/content_check.h"
#include "download/read_size.h"

#include <windows.h>
#include <wininet.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <mutex>
#include <vector>

namespace platform {
class IInternet;
class IFileWrite;
}  // namespace platform

namespace libminiinstaller {

// What the batches of one response share with the transfer; the next response gets a space of its own.
struct ReadSpace {
    explicit ReadSpace(DWORD bufferSize);

    std::vector<char> buffer;
    CReadSize sizes;
    std::mutex guard;  // held by a batch while it writes; taken to leave the batch behind
    bool abandoned = false;
    // How the last batch ended.
    BOOL ok = TRUE;              // false: a read failed
    bool ended = false;          // a read brought nothing: the data has ended (or ended early)
    bool wrote = false;          // some bytes came and were written
    std::exception_ptr failure;  // a write that failed, or bytes that are not the expected content

    // Leaves the running batch behind: once this returns, it writes nothing more.
    void Abandon();
};

// Where a batch reads from and writes to. The pointers belong to the transfer: a batch uses them only
// while its space is not abandoned.
struct BatchRead {
    static constexpr std::chrono::milliseconds kBatchTime{100};

    platform::IInternet* internet = nullptr;
    platform::IFileWrite* files = nullptr;
    HINTERNET request = nullptr;
    HANDLE output = nullptr;
    CLeadingBytes* lead = nullptr;             // checks the body's first bytes
    std::atomic<std::int64_t>* written = nullptr;  // counts the bytes written

    // Reads and writes until kBatchTime has passed, a read brought nothing or failed, or a write
    // failed; records how it ended in `space`.
    void operator()(ReadSpace& space) const;
};

}  // namespace libminiinstaller
