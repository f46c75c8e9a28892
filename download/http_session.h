#pragma once
// The handles of one attempt to fetch a resource, and the thread their blocking calls run on: sends
// the request, follows redirects, and runs every call that waits for the network beside the
// transfer (CCallThread), so that neither a cancellation nor a stalled line keeps the transfer
// waiting.

#include "download/call_thread.h"
#include "platform/internet.h"

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <string>

namespace libminiinstaller {

struct ReadSpace;

// An HTTP(S) address split into what the requests need.
struct HttpTarget {
    std::wstring address;
    std::wstring host;
    std::wstring objectName;  // the path with its query
    INTERNET_PORT port = 0;
    bool secure = false;
};

// Splits `address`; throws CException "Parse url", "Not HTTP url" or "Empty host in url".
HttpTarget ParseHttpTarget(const std::wstring& address);

// Thrown out of a call that was waiting for the network when the transfer was cancelled: the
// transfer ends as a cancellation between reads does.
struct TransferStopped {};

class CHttpSession {
public:
    using Clock = CCallThread::Clock;

    struct Settings {
        const wchar_t* userAgent = L"";
        // How long a request's answer may keep the transfer waiting.
        std::chrono::milliseconds stallTime{0};
        // Redirects followed in a row; one more fails the request with "Too many redirects".
        int redirectLimit = 0;
        // The size of a read space's buffer.
        DWORD readBufferSize = 0;
    };

    explicit CHttpSession(Settings settings) : settings_(settings) {}
    CHttpSession(const CHttpSession&) = delete;
    CHttpSession& operator=(const CHttpSession&) = delete;

    // Sends a GET of `target` with `headers` ("" or lines each ending in CRLF) on fresh handles and
    // follows redirects; returns the final status. Throws CException for a failed step (a request
    // without an answer in the stall time as the platform's time-out; "Redirect from https to http"
    // for a chain that went back to plain http), TransferStopped once `cancelled` is set.
    long Connect(const HttpTarget& target, const std::wstring& headers, const std::atomic<bool>& cancelled);

    // The request of the last Connect.
    HINTERNET Request() const { return request_.get(); }

    // Runs `call` beside the transfer: true when it returned, false when `deadline` came first (the
    // call is left behind with what it owns); throws TransferStopped when the transfer was cancelled.
    bool Beside(std::function<void()> call, const std::atomic<bool>& cancelled, Clock::time_point deadline);

    // The read space of the batches (made on first use); a new one after a batch was left behind.
    std::shared_ptr<ReadSpace> Space();

    // Closes the handles of the last Connect beside the transfer, leaving the closing behind when
    // it does not end at once (the platform may read what is left of the body first).
    void Close();

private:
    void SendOnce(const HttpTarget& target, const std::wstring& headers, const std::atomic<bool>& cancelled);
    // The batch that runs is left behind: once the caller goes on, it writes nothing more.
    void Abandon();

    Settings settings_;
    // Closed in this order's reverse: the request first.
    platform::UniqueInternetHandle root_;
    platform::UniqueInternetHandle connection_;
    platform::UniqueInternetHandle request_;
    std::unique_ptr<CCallThread> calls_;
    std::shared_ptr<ReadSpace> space_;
};

}  // namespace libminiinstaller
