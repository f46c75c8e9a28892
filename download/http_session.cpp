#include "download/http_session.h"

#include "download/batch_read.h"
#include "download/internet_error_text.h"
#include "download/http_headers.h"
#include "platform/installer_exception.h"
#include "platform/internet.h"
#include "platform/service.h"

#include <memory>
#include <utility>

namespace libminiinstaller {
namespace {

// Redirects are followed by the session (see Connect), so that it can count them, see a
// cancellation between them and keep a chain on https. Nothing goes into the platform's web cache
// nor comes out of it: a package would lie there a second time while it downloads and stay after
// the run, and a resume must reach the server.
constexpr DWORD kRequestFlags = INTERNET_FLAG_NO_AUTO_REDIRECT | INTERNET_FLAG_NO_CACHE_WRITE | INTERNET_FLAG_RELOAD;

platform::IInternet& Internet() { return platform::Service<platform::IInternet>(); }

bool IsRedirect(std::int64_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

// The outcome of a send, taken on the thread that sent (the server's extended error text is kept
// per thread).
struct SendResult {
    BOOL ok = FALSE;
    DWORD error = 0;
    std::wstring errorText;
};

}  // namespace

HttpTarget ParseHttpTarget(const std::wstring& address) {
    HttpTarget target;
    target.address = address;
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // Non-zero lengths with null pointers: the call points into the address itself. The query is not
    // asked for separately, so it stays part of the path.
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    if (!Internet().CrackUrl(target.address, parts)) throw CException(L"Parse url", ::GetLastError());
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) {
        throw CException(L"Not HTTP url");
    }
    if (parts.lpszHostName == nullptr || parts.dwHostNameLength == 0) throw CException(L"Empty host in url");
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    if (parts.lpszUrlPath != nullptr) target.objectName.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    target.port = parts.nPort;
    return target;
}

void CHttpSession::Close() {
    if (!request_ && !connection_ && !root_) return;
    // Closing a request whose body has not ended may read the rest of it first, to keep the
    // connection (Wine's WinINet does, as fast as the line brings it): a refused answer of some
    // hundred megabytes would hold the transfer for many seconds. The handles are closed beside it,
    // and left behind when that takes longer than a moment.
    struct Handles {
        platform::UniqueInternetHandle root;
        platform::UniqueInternetHandle connection;
        platform::UniqueInternetHandle request;
    };
    auto handles = std::make_shared<Handles>(Handles{std::move(root_), std::move(connection_), std::move(request_)});
    const std::atomic<bool> notCancelled{false};
    Beside(
        [handles] {
            handles->request.reset();
            handles->connection.reset();
            handles->root.reset();
        },
        notCancelled, Clock::now());
}

bool CHttpSession::Beside(std::function<void()> call, const std::atomic<bool>& cancelled,
                          Clock::time_point deadline) {
    if (!calls_ || calls_->IsSpent()) calls_ = std::make_unique<CCallThread>();
    switch (calls_->Run(std::move(call), cancelled, deadline)) {
    case CCallThread::Outcome::Returned:
        return true;
    case CCallThread::Outcome::Cancelled:
        Abandon();
        throw TransferStopped{};
    case CCallThread::Outcome::TimedOut:
        break;
    }
    Abandon();
    return false;
}

void CHttpSession::Abandon() {
    if (!space_) return;
    space_->Abandon();
    space_.reset();
}

std::shared_ptr<ReadSpace> CHttpSession::Space() {
    if (!space_) space_ = std::make_shared<ReadSpace>(settings_.readBufferSize);
    return space_;
}

void CHttpSession::SendOnce(const HttpTarget& target, const std::wstring& headers,
                            const std::atomic<bool>& cancelled) {
    Close();
    root_.reset(Internet().OpenInternet(settings_.userAgent, INTERNET_OPEN_TYPE_PRECONFIG));
    if (!root_) throw CException(L"Internet open", ::GetLastError());
    connection_.reset(Internet().ConnectHttp(root_.get(), target.host, target.port));
    if (!connection_) throw CException(L"Internet connect", ::GetLastError());
    const DWORD flags = kRequestFlags | (target.secure ? INTERNET_FLAG_SECURE : 0);
    request_.reset(Internet().OpenGetRequest(connection_.get(), target.objectName, flags));
    if (!request_) throw CException(L"Open request", ::GetLastError());
    // The transfer does not wait longer than the stall time for any call (Beside); the platform's own
    // time-outs, twice as long, end a call that was left behind.
    const DWORD platformTimeout = static_cast<DWORD>(2 * settings_.stallTime.count());
    for (HINTERNET handle : {root_.get(), request_.get()}) {
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            Internet().SetOption(handle, option, platformTimeout);
        }
    }

    auto result = std::make_shared<SendResult>();
    platform::IInternet* internet = &Internet();
    const HINTERNET request = request_.get();
    const auto send = [internet, request, headers, result] {
        result->ok = internet->SendRequest(request, headers);
        if (result->ok) return;
        result->error = ::GetLastError();
        result->errorText = GetInternetErrorText(result->error);
    };
    if (!Beside(send, cancelled, Clock::now() + settings_.stallTime)) {
        // No answer in time: the request failed as one the platform gave up on would.
        throw CException(GetInternetErrorText(ERROR_INTERNET_TIMEOUT), ERROR_INTERNET_TIMEOUT);
    }
    if (!result->ok) throw CException(result->errorText, result->error);
}

long CHttpSession::Connect(const HttpTarget& first, const std::wstring& headers, const std::atomic<bool>& cancelled) {
    HttpTarget target = first;
    // Once on https, never back to plain http: the platform refuses that when it redirects itself.
    bool secureSoFar = first.secure;
    for (int redirects = 0;; ++redirects) {
        SendOnce(target, headers, cancelled);
        const std::int64_t status = QueryHeaderNumber(Request(), HTTP_QUERY_STATUS_CODE, L"Get status code");
        std::wstring location;
        if (!IsRedirect(status) || !QueryHeaderText(Request(), HTTP_QUERY_LOCATION, location)) {
            return static_cast<long>(status);
        }
        if (redirects == settings_.redirectLimit) throw CException(L"Too many redirects");
        std::wstring next;
        if (!Internet().CombineUrl(target.address, location, next)) throw CException(L"Parse url", ::GetLastError());
        target = ParseHttpTarget(next);
        if (secureSoFar && !target.secure) throw CException(L"Redirect from https to http");
        secureSoFar = secureSoFar || target.secure;
        if (cancelled) throw TransferStopped{};
    }
}

}  // namespace libminiinstaller
