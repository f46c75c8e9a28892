#pragma once
// Fetches one HTTP(S) resource into one local file on a background task. The user-interface thread
// starts it, polls the byte counters and IsRunning, and collects the outcome with Wait.
//
// The transfer never hangs and never starts over without need:
// - Every call that waits for the network runs beside the transfer (CCallThread): a cancellation
//   ends the transfer within a fraction of a second whatever the network does, and no byte for
//   kStallTime counts as the data ending early, as does a response whose headers do not come.
// - Redirects are followed by the downloader itself, at most kRedirectLimit in a row.
// - After the data ended early the download resumes on its own, asking for the rest ("Range" with
//   "If-Range" and the first response's validator) and appending it only when the answer names the
//   same version and continues the file exactly; a server that sends the same whole file instead (it
//   ignores ranges) starts the file over. Any other answer drops the file and asks once for the
//   whole without a range (see DecideResume).
//   After a transfer error, or when resuming on its own keeps bringing nothing new, the owner's
//   RetryQuestion is asked from the worker.
// - A body that is plainly not what the caller expects (content_check.h) fails the download before
//   anyone uses the file. A compound file whose own structure goes on beyond the announced length (a
//   server that announced less than it has) counts as data ended early.
// Without a destination only the request and its status are tested, nothing is read.
//
// Every Windows call goes through the platform's services (platform::IInternet, platform::IFileWrite),
// which a test replaces with platform::ReplaceServiceForTesting.

#include "download/content_check.h"
#include "download/http_session.h"
#include "download/retry_question.h"
#include "lib/tasks/background_task.h"
#include "platform/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>

namespace libminiinstaller {

class CDownloader {
public:
    // The retry question was answered false (or there was none to ask).
    class CUserCancelledException : public std::exception {
    public:
        const char* what() const noexcept override { return "Download cancelled by the user"; }
    };

    // Sent with every request; identifies the installer to the download server.
    static constexpr const wchar_t* kUserAgent = L"{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}";
    // The most one read asks for (CReadSize chooses how much). On a fast line reads are this large,
    // so that the platform's HTTP library, not the number of calls, sets the pace; on a slow one they
    // are about what arrives in a quarter of a second, so that progress is seen at once.
    static constexpr DWORD kReadBufferSize = 256 * 1024;
    // Automatic resumes in a row that may bring no byte beyond the furthest point reached; the cut
    // after them goes to the retry question, as does every further one until a new byte arrives.
    static constexpr int kFruitlessResumeLimit = 3;
    // How long a connection, a request's answer or the next byte of the data may keep the transfer
    // waiting: then the data counts as ended early (or the request as failed).
    static constexpr std::chrono::milliseconds kStallTime{30000};
    // Redirects followed in a row; one more fails the request.
    static constexpr int kRedirectLimit = 10;

    // `question` is asked after a transfer failed; empty: never asks, gives up at once.
    explicit CDownloader(RetryQuestion question = {});
    // Stops a running transfer and discards its outcome.
    ~CDownloader();

    CDownloader(const CDownloader&) = delete;
    CDownloader& operator=(const CDownloader&) = delete;

    // Stops any running transfer, parses `address` and starts fetching it into `destinationPath`
    // (an empty path: only send the request and test its status). A body that is plainly not the
    // `expected` content fails the download with "Not the expected content". Throws CException
    // "Parse url", "Not HTTP url" or "Empty host in url" before anything starts. User-interface thread.
    void Start(const std::wstring& address, const std::wstring& destinationPath,
               ExpectedContent expected = ExpectedContent::Anything);

    // The background task's operations: see CBackgroundTask. Wait rethrows CException or
    // CUserCancelledException; a cancelled transfer ends without an error and leaves its partial file.
    void RequestCancel() { task_.RequestCancel(); }
    bool IsRunning() const { return task_.IsRunning(); }
    void Wait() { task_.Wait(); }
    void Stop() { task_.Stop(); }
    // Lets a running transfer end by itself for at most `grace`, then stops it; the outcome is
    // discarded. Returns within about `grace` whatever the network does.
    void StopWithin(std::chrono::milliseconds grace) { task_.StopWithin(grace); }

    // Bytes written so far; 0 while the total is not yet known. Any thread.
    std::int64_t GetDownloadedBytes() const { return totalBytes_.load() > 0 ? downloadedBytes_.load() : 0; }
    // The length of the whole resource; 0 until it is known. Any thread.
    std::int64_t GetTotalBytes() const { return totalBytes_.load(); }
    // The retry question is being asked (set right before, cleared once it is answered). Any thread.
    bool IsAskingUser() const { return askingUser_.load(); }

    // Shortens kStallTime for this downloader's next transfers, so that a test need not wait half a
    // minute for each stall.
    void SetStallTimeForTesting(std::chrono::milliseconds stallTime) { stallTime_ = stallTime; }

private:
    using Clock = CHttpSession::Clock;
    enum class BatchEnd { Going, Ended, Stalled, Failed };

    void Run(const std::atomic<bool>& cancelled);
    void Transfer(CHttpSession& session, const std::atomic<bool>& cancelled);
    // Runs one batch of reads into `output` beside the transfer; `waitingSince` is moved on when bytes
    // came. Rethrows a failed write or a body that is not the expected content.
    BatchEnd ReadBatch(CHttpSession& session, HANDLE output, const std::atomic<bool>& cancelled,
                       Clock::time_point& waitingSince);
    // Takes the length, the validator and the content check of a response that starts the file.
    void AcceptWholeResponse(CHttpSession& session);
    void Resume(CHttpSession& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled);
    // Empties the file (made anew) and its count.
    void StartFileOver(platform::UniqueFileHandle& file);
    // Asks the question until a retry succeeds; throws CUserCancelledException for false, without a
    // question, and without asking once `cancelled` is set.
    void AskRetry(CHttpSession& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled);

    std::wstring destinationPath_;
    HttpTarget target_;
    ExpectedContent expected_ = ExpectedContent::Anything;
    std::chrono::milliseconds stallTime_ = kStallTime;
    // The transfer's own state, touched by the worker only.
    std::wstring validator_;  // what If-Range sends: the strong ETag, else Last-Modified; empty: none
    CLeadingBytes lead_;
    std::atomic<std::int64_t> downloadedBytes_{0};
    std::atomic<std::int64_t> totalBytes_{0};
    std::atomic<bool> askingUser_{false};
    RetryQuestion question_;
    // Last, so that it is destroyed (and the worker stopped) before the data the worker reads.
    CBackgroundTask task_;
};

}  // namespace libminiinstaller
