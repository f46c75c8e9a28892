#pragma once
// Fetches one HTTP(S) resource into one local file on a background task. The user-interface thread
// starts it, polls the byte counters and IsRunning, and collects the outcome with Wait. After a
// premature end of the data the download resumes on its own; after a transfer error, or when
// resuming on its own keeps bringing nothing new, it asks the user (Retry/Cancel) from the worker.
// Without a destination only the request and its status are tested, nothing is read.
//
// Every Windows call goes through the platform's services (platform::IInternet, platform::IFileWrite,
// platform::IMessageBox), which a test replaces with platform::ReplaceServiceForTesting.

#include "download/retry_prompt.h"
#include "install/background_task.h"
#include "platform/internet.h"
#include "platform/unique_handle.h"

#include <windows.h>

#include <atomic>
#include <cstdint>
#include <exception>
#include <string>

namespace libminiinstaller {

class CDownloader {
public:
    // The user chose Cancel in the retry prompt.
    class CUserCancelledException : public std::exception {
    public:
        const char* what() const noexcept override { return "Download cancelled by the user"; }
    };

    // Sent with every request; identifies the installer to the download server.
    static constexpr const wchar_t* kUserAgent = L"{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}";
    // The most one read asks for (CReadPace chooses how much). On a fast line reads are this large,
    // so that the platform's HTTP library, not the number of calls, sets the pace; on a slow one they
    // are about what arrives in a quarter of a second, so that progress and a cancellation are seen
    // at once.
    static constexpr DWORD kReadBufferSize = 256 * 1024;
    // Automatic resumes in a row that may bring no byte beyond the furthest point reached; the cut
    // after them goes to the retry prompt, as does every further one until a new byte arrives.
    static constexpr int kFruitlessResumeLimit = 3;

    // `owner` (may be null) gives the retry prompt its window and caption; not owned, it must outlive
    // the downloader.
    explicit CDownloader(IRetryPromptOwner* owner = nullptr);
    // Stops a running transfer (it ends after its current read) and discards its outcome.
    ~CDownloader();

    CDownloader(const CDownloader&) = delete;
    CDownloader& operator=(const CDownloader&) = delete;

    // Stops any running transfer, parses `address` and starts fetching it into `destinationPath`
    // (an empty path: only send the request and test its status). Throws CException "Parse url",
    // "Not HTTP url" or "Empty host in url" before anything starts. User-interface thread.
    void Start(const std::wstring& address, const std::wstring& destinationPath);

    // The background task's operations: see CBackgroundTask. Wait rethrows CException or
    // CUserCancelledException; a cancelled transfer ends without an error and leaves its partial file.
    void RequestCancel() { task_.RequestCancel(); }
    bool IsRunning() const { return task_.IsRunning(); }
    void Wait() { task_.Wait(); }
    void Stop() { task_.Stop(); }

    // Bytes written so far; 0 while the total is not yet known. Any thread.
    int32_t GetDownloadedBytes() const;
    // The response's content length; 0 until it is known. Any thread.
    int32_t GetTotalBytes() const { return totalBytes_.load(); }

private:
    // The three handles of one attempt, closed request first.
    struct Session {
        platform::UniqueInternetHandle root;
        platform::UniqueInternetHandle connection;
        platform::UniqueInternetHandle request;
        void Close();
    };

    void Run(const std::atomic<bool>& cancelled);
    void Connect(Session& session) const;
    void Resume(Session& session, platform::UniqueFileHandle& file);
    // Asks Retry/Cancel until a retry succeeds; throws CUserCancelledException for Cancel, for a box
    // that could not be shown, and without asking once `cancelled` is set.
    void AskRetry(Session& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled);
    platform::UniqueFileHandle CreateDestination() const;

    std::wstring destinationPath_;
    std::wstring host_;
    std::wstring objectName_;
    std::wstring address_;
    bool secure_ = false;
    std::atomic<int32_t> downloadedBytes_{0};
    std::atomic<int32_t> totalBytes_{0};
    IRetryPromptOwner* owner_;
    // Last, so that it is destroyed (and the worker stopped) before the data the worker reads.
    CBackgroundTask task_;
};

// The text of a WinINet or system error `code` (the calling thread's GetLastError right after the
// failed call): the system's text for the code when there is one (trailing line break kept), else
// for ERROR_INTERNET_EXTENDED_ERROR the server's last response text on this thread, else empty.
std::wstring GetInternetErrorText(DWORD code);

// The number a header text stands for: hexadecimal after "0x", "0X" or "#", decimal otherwise,
// up to the first character that does not fit (wcstol's rules); 0 when nothing fits.
long ParseHeaderNumber(const std::wstring& text);

}  // namespace libminiinstaller
