#include "download/downloader.h"

#include "download/call_thread.h"
#include "download/compound_file_check.h"
#include "download/read_pace.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "lib/i18n/catalog.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/message_box.h"
#include "platform/number_text.h"
#include "platform/service.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <exception>
#include <mutex>
#include <string.h>
#include <thread>
#include <utility>
#include <vector>

namespace libminiinstaller {
namespace {

using Clock = CCallThread::Clock;

// Redirects are followed by the downloader (see Connect), so that it can count them and see a
// cancellation between them.
constexpr DWORD kRequestFlags = INTERNET_FLAG_RESYNCHRONIZE | INTERNET_FLAG_NO_AUTO_REDIRECT;
constexpr UINT kRetryPromptStyle = MB_ICONERROR | MB_RETRYCANCEL;

platform::IInternet& Internet() { return platform::Service<platform::IInternet>(); }
platform::IFileWrite& Files() { return platform::Service<platform::IFileWrite>(); }

// A step that failed without a Windows error code of its own.
[[noreturn]] void Fail(const wchar_t* step) { throw CException(step); }
// A step whose Windows call failed with `code`.
[[noreturn]] void Fail(const wchar_t* step, DWORD code) { throw CException(step, code); }

// The transfer was cancelled while a call was waiting for the network: it ends as a cancellation
// between reads does.
struct Stopped {};

// Reads a header (HTTP_QUERY_LOCATION, HTTP_QUERY_ETAG, ...) of a sent request as text. False when
// it cannot be read, with `code` the error of the call that failed (0 when none did).
bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text, DWORD& code) {
    code = 0;
    DWORD size = 0;
    if (Internet().QueryInfo(request, infoLevel, nullptr, &size)) return false;
    const DWORD sizeError = ::GetLastError();
    if (sizeError != ERROR_INSUFFICIENT_BUFFER) {
        code = sizeError;
        return false;
    }
    if (size < 1) return false;
    // The size is in bytes; one extra character keeps the text terminated whatever the call wrote.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (!Internet().QueryInfo(request, infoLevel, buffer.data(), &size)) {
        code = ::GetLastError();
        return false;
    }
    text.assign(buffer.data(), size / sizeof(wchar_t));
    return true;
}

bool QueryHeaderText(HINTERNET request, DWORD infoLevel, std::wstring& text) {
    DWORD code = 0;
    return QueryHeaderText(request, infoLevel, text, code);
}

// Reads a numeric header (HTTP_QUERY_STATUS_CODE, HTTP_QUERY_CONTENT_LENGTH, ...) of a sent request.
// When it cannot be read, or is empty: CException `step`, with the code of the call that failed, if
// one did.
std::int64_t QueryHeaderNumber(HINTERNET request, DWORD infoLevel, const wchar_t* step) {
    std::wstring text;
    DWORD code = 0;
    if (!QueryHeaderText(request, infoLevel, text, code) || text.empty()) {
        if (code != 0) Fail(step, code);
        Fail(step);
    }
    return ParseHeaderNumber(text);
}

bool IsRedirect(std::int64_t status) {
    return status == 301 || status == 302 || status == 303 || status == 307 || status == 308;
}

bool StartsWithNoCase(const std::wstring& text, const wchar_t* start) {
    return _wcsnicmp(text.c_str(), start, std::wcslen(start)) == 0;
}

// Reads run in batches beside the transfer (Session::Beside): one batch reads and writes what comes
// in kBatchTime, so that the hand-overs between the threads are few and do not set the pace on a
// fast line, while every byte is written as it comes.
constexpr std::chrono::milliseconds kBatchTime{100};

// What the batches of one response share with the transfer. A batch left behind (cancelled, or the
// line stalled) finds `abandoned` set when its read returns, and touches nothing more; the next batch
// gets a space of its own.
struct ReadSpace {
    std::vector<char> buffer = std::vector<char>(CDownloader::kReadBufferSize);
    CReadPace pace{CDownloader::kReadBufferSize, Clock::now()};
    std::mutex guard;  // held by a batch while it writes; taken to leave the batch behind
    bool abandoned = false;
    // How the last batch ended.
    BOOL ok = TRUE;            // false: a read failed
    bool ended = false;        // a read brought nothing: the data has ended (or ended early)
    bool wrote = false;        // some bytes came and were written
    std::exception_ptr failure;  // a write that failed, or bytes that are not the expected content
};

// The outcome of a send, taken on the thread that sent (the server's extended error text is kept
// per thread).
struct SendResult {
    BOOL ok = FALSE;
    DWORD error = 0;
    std::wstring errorText;
};

}  // namespace

// The handles of one attempt, closed request first, and the thread their blocking calls run on.
struct CDownloader::Session {
    platform::UniqueInternetHandle root;
    platform::UniqueInternetHandle connection;
    platform::UniqueInternetHandle request;
    std::unique_ptr<CCallThread> calls;
    std::shared_ptr<ReadSpace> space;

    void Close() {
        request.reset();
        connection.reset();
        root.reset();
    }

    // Runs `call` beside the transfer: true when it returned, false when `deadline` came first (the
    // call is left behind with what it owns); throws Stopped when the transfer was cancelled.
    bool Beside(std::function<void()> call, const std::atomic<bool>& cancelled, Clock::time_point deadline) {
        if (!calls || calls->IsSpent()) calls = std::make_unique<CCallThread>();
        switch (calls->Run(std::move(call), cancelled, deadline)) {
        case CCallThread::Outcome::Returned:
            return true;
        case CCallThread::Outcome::Cancelled:
            Abandon();
            throw Stopped{};
        case CCallThread::Outcome::TimedOut:
            break;
        }
        Abandon();
        return false;
    }

    // The batch that runs is left behind: once the caller goes on, it writes nothing more.
    void Abandon() {
        if (!space) return;
        std::lock_guard<std::mutex> hold(space->guard);
        space->abandoned = true;
        space.reset();
    }

    std::shared_ptr<ReadSpace> Space() {
        if (!space) space = std::make_shared<ReadSpace>();
        return space;
    }
};

std::wstring GetInternetErrorText(DWORD code) {
    std::wstring result;
    if (code == ERROR_INTERNET_EXTENDED_ERROR) {
        DWORD responseError = 0;
        DWORD length = 0;
        Internet().GetLastResponseInfo(&responseError, nullptr, &length);
        if (length != 0) {
            std::vector<wchar_t> buffer(length + 1, L'\0');
            DWORD size = length + 1;
            if (Internet().GetLastResponseInfo(&responseError, buffer.data(), &size)) result.assign(buffer.data());
        }
    }
    const std::wstring formatted = cpsutils::GetErrorText(code, cpsutils::ErrorTextKind::Internet);
    if (!formatted.empty()) result = formatted;
    return result;
}

std::int64_t ParseHeaderNumber(const std::wstring& text) {
    const wchar_t* digits = text.c_str();
    int base = 10;
    if (text.compare(0, 2, L"0x") == 0 || text.compare(0, 2, L"0X") == 0) {
        digits += 2;
        base = 16;
    } else if (text.compare(0, 1, L"#") == 0) {
        digits += 1;
        base = 16;
    }
    return std::wcstoll(digits, nullptr, base);
}

bool ParseContentRange(const std::wstring& text, std::int64_t& first, std::int64_t& complete) {
    if (!StartsWithNoCase(text, L"bytes ")) return false;
    const wchar_t* at = text.c_str() + 6;
    wchar_t* end = nullptr;
    if (!std::iswdigit(*at)) return false;
    first = std::wcstoll(at, &end, 10);
    if (*end != L'-' || !std::iswdigit(end[1])) return false;
    const std::int64_t last = std::wcstoll(end + 1, &end, 10);
    if (*end != L'/' || last < first) return false;
    at = end + 1;
    if (at[0] == L'*' && at[1] == L'\0') {
        complete = -1;
        return true;
    }
    if (!std::iswdigit(*at)) return false;
    complete = std::wcstoll(at, &end, 10);
    return *end == L'\0' && complete > last;
}

CDownloader::CDownloader(IRetryPromptOwner* owner) : owner_(owner) {}

CDownloader::~CDownloader() { task_.Stop(); }

std::int64_t CDownloader::GetDownloadedBytes() const {
    return totalBytes_.load() > 0 ? downloadedBytes_.load() : 0;
}

void CDownloader::StopWithin(std::chrono::milliseconds grace) {
    const auto deadline = Clock::now() + grace;
    while (task_.IsRunning() && Clock::now() < deadline) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    task_.Stop();
}

CDownloader::Target CDownloader::ParseTarget(const std::wstring& address) {
    Target target;
    target.address = address;
    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // Non-zero lengths with null pointers: the call points into the address itself. The query is not
    // asked for separately, so it stays part of the path.
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    if (!Internet().CrackUrl(target.address, parts)) Fail(L"Parse url", ::GetLastError());
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) Fail(L"Not HTTP url");
    if (parts.lpszHostName == nullptr || parts.dwHostNameLength == 0) Fail(L"Empty host in url");
    target.host.assign(parts.lpszHostName, parts.dwHostNameLength);
    if (parts.lpszUrlPath != nullptr) target.objectName.assign(parts.lpszUrlPath, parts.dwUrlPathLength);
    target.secure = parts.nScheme == INTERNET_SCHEME_HTTPS;
    target.port = parts.nPort;
    return target;
}

void CDownloader::Start(const std::wstring& address, const std::wstring& destinationPath,
                        ExpectedContent expected) {
    task_.Stop();
    target_ = ParseTarget(address);
    destinationPath_ = destinationPath;
    expected_ = expected;
    downloadedBytes_ = 0;
    totalBytes_ = 0;
    task_.Start([this](const std::atomic<bool>& cancelled) { Run(cancelled); });
}

void CDownloader::SendOnce(Session& session, const Target& target, const std::wstring& headers,
                           const std::atomic<bool>& cancelled) const {
    session.Close();
    session.root.reset(Internet().OpenInternet(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG));
    if (!session.root) Fail(L"Internet open", ::GetLastError());
    session.connection.reset(Internet().ConnectHttp(session.root.get(), target.host, target.port));
    if (!session.connection) Fail(L"Internet connect", ::GetLastError());
    const DWORD flags = kRequestFlags | (target.secure ? INTERNET_FLAG_SECURE : 0);
    session.request.reset(Internet().OpenGetRequest(session.connection.get(), target.objectName, flags));
    if (!session.request) Fail(L"Open request", ::GetLastError());
    // The transfer does not wait longer than the stall time for any call (Session::Beside); the
    // platform's own time-outs, twice as long, end a call that was left behind.
    const DWORD platformTimeout = static_cast<DWORD>(2 * stallTime_.count());
    for (HINTERNET handle : {session.root.get(), session.request.get()}) {
        for (DWORD option : {INTERNET_OPTION_CONNECT_TIMEOUT, INTERNET_OPTION_SEND_TIMEOUT,
                             INTERNET_OPTION_RECEIVE_TIMEOUT}) {
            Internet().SetOption(handle, option, platformTimeout);
        }
    }

    auto result = std::make_shared<SendResult>();
    platform::IInternet* internet = &Internet();
    const HINTERNET request = session.request.get();
    const auto send = [internet, request, headers, result] {
        result->ok = internet->SendRequest(request, headers);
        if (result->ok) return;
        result->error = ::GetLastError();
        result->errorText = GetInternetErrorText(result->error);
    };
    if (!session.Beside(send, cancelled, Clock::now() + stallTime_)) {
        // No answer in time: the request failed as one the platform gave up on would.
        throw CException(GetInternetErrorText(ERROR_INTERNET_TIMEOUT), ERROR_INTERNET_TIMEOUT);
    }
    if (!result->ok) throw CException(result->errorText, result->error);
}

long CDownloader::Connect(Session& session, const std::wstring& headers, const std::atomic<bool>& cancelled) const {
    Target target = target_;
    for (int redirects = 0;; ++redirects) {
        SendOnce(session, target, headers, cancelled);
        const std::int64_t status = QueryHeaderNumber(session.request.get(), HTTP_QUERY_STATUS_CODE, L"Get status code");
        std::wstring location;
        if (!IsRedirect(status) || !QueryHeaderText(session.request.get(), HTTP_QUERY_LOCATION, location)) {
            return static_cast<long>(status);
        }
        if (redirects == kRedirectLimit) Fail(L"Too many redirects");
        std::wstring next;
        if (!Internet().CombineUrl(target.address, location, next)) Fail(L"Parse url", ::GetLastError());
        target = ParseTarget(next);
        if (cancelled) throw Stopped{};
    }
}

void CDownloader::AcceptWholeResponse(Session& session) {
    const HINTERNET request = session.request.get();
    const std::int64_t length = QueryHeaderNumber(request, HTTP_QUERY_CONTENT_LENGTH, L"Get content size");
    totalBytes_ = length;
    if (length < 1) Fail(L"Invalid content size");
    std::wstring type;
    if (expected_ == ExpectedContent::CompoundFile && QueryHeaderText(request, HTTP_QUERY_CONTENT_TYPE, type) &&
        StartsWithNoCase(type, L"text/html")) {
        Fail(L"Not the expected content");
    }
    // If-Range takes a strong entity tag only; a weak one (W/"...") is no proof of the same bytes.
    std::wstring tag;
    if (QueryHeaderText(request, HTTP_QUERY_ETAG, tag) && !tag.empty() && !StartsWithNoCase(tag, L"W/")) {
        validator_ = tag;
    } else if (!QueryHeaderText(request, HTTP_QUERY_LAST_MODIFIED, validator_)) {
        validator_.clear();
    }
    lead_.clear();
}

platform::UniqueFileHandle CDownloader::CreateDestination() const {
    // Others may read it (IsWhole does, through a handle of its own), nobody else write it.
    return platform::UniqueFileHandle(
        Files().Create(destinationPath_, GENERIC_WRITE, FILE_SHARE_READ, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

void CDownloader::CheckLeadingBytes(const char* data, DWORD size) {
    if (expected_ != ExpectedContent::CompoundFile || lead_.size() >= kCompoundFileSignature.size()) return;
    if (size != 0) lead_.append(data, std::min<size_t>(size, kCompoundFileSignature.size() - lead_.size()));
    // A body shorter than the expected start (size 0: the data is complete) cannot be what is expected.
    if ((lead_.size() == kCompoundFileSignature.size() || size == 0) && lead_ != kCompoundFileSignature) {
        Fail(L"Not the expected content");
    }
}

bool CDownloader::IsWhole(std::int64_t size) const {
    if (expected_ != ExpectedContent::CompoundFile) return true;
    const platform::UniqueFileHandle file(Files().Create(destinationPath_, GENERIC_READ,
                                                         FILE_SHARE_READ | FILE_SHARE_WRITE, OPEN_EXISTING,
                                                         FILE_ATTRIBUTE_NORMAL));
    if (!file) Fail(L"Open file", ::GetLastError());
    const auto read = [&file](std::uint64_t offset, void* buffer, std::size_t count) {
        DWORD done = 0;
        if (!Files().ReadAt(file.get(), offset, buffer, static_cast<DWORD>(count), &done)) Fail(L"Read file", ::GetLastError());
        if (done != count) Fail(L"Read file");
    };
    switch (ExamineCompoundFile(static_cast<std::uint64_t>(size), read)) {
    case CompoundFileShape::Whole:
        return true;
    case CompoundFileShape::Cut:
        return false;
    case CompoundFileShape::Malformed:
        break;
    }
    Fail(L"Not the expected content");
}

void CDownloader::Run(const std::atomic<bool>& cancelled) {
    Session session;
    try {
        Transfer(session, cancelled);
    } catch (const Stopped&) {
        // Cancelled while a call waited for the network; the call is left behind to end by itself.
    }
}

void CDownloader::Transfer(Session& session, const std::atomic<bool>& cancelled) {
    if (Connect(session, std::wstring(), cancelled) != 200) Fail(L"Invalid status code");
    if (destinationPath_.empty()) return;
    AcceptWholeResponse(session);

    platform::UniqueFileHandle file = CreateDestination();
    if (!file) Fail(L"Create file", ::GetLastError());

    // A server that cuts every response at the same point would otherwise be resumed forever: the
    // furthest count reached, and the automatic resumes since it last grew.
    std::int64_t furthest = 0;
    int fruitlessResumes = 0;

    auto waitingSince = Clock::now();  // the last byte, or the start of the response
    platform::IInternet* internet = &Internet();
    for (;;) {
        // A cancellation is seen here, between batches, and by the wait for a batch: the partial
        // file stays for the caller to delete.
        if (cancelled) return;
        const std::shared_ptr<ReadSpace> space = session.Space();
        const HINTERNET request = session.request.get();
        const HANDLE output = file.get();
        const auto batch = [this, internet, request, output, space] {
            std::unique_lock<std::mutex> hold(space->guard, std::defer_lock);
            space->ok = TRUE;
            space->ended = false;
            space->wrote = false;
            const auto until = Clock::now() + kBatchTime;
            do {
                // Reading about what the line brings in a short while (the first time: what has
                // arrived) keeps a slow line from holding the batch until a whole buffer has come.
                DWORD available = 0;
                DWORD read = 0;
                const BOOL ok = (!space->pace.NeedsAvailable() || internet->QueryDataAvailable(request, &available)) &&
                                internet->ReadResponse(request, space->buffer.data(), space->pace.Ask(available), &read);
                hold.lock();
                if (space->abandoned) return;
                if (!ok) {
                    space->ok = FALSE;
                    return;
                }
                space->pace.Record(read, Clock::now());
                if (read == 0) {
                    space->ended = true;
                    return;
                }
                try {
                    CheckLeadingBytes(space->buffer.data(), read);
                    DWORD written = 0;
                    if (!Files().Write(output, space->buffer.data(), read, &written)) Fail(L"Save file", ::GetLastError());
                    if (written < read) Fail(L"Insufficient disk space");
                    downloadedBytes_ += written;
                } catch (...) {
                    space->failure = std::current_exception();
                    return;
                }
                space->wrote = true;
                hold.unlock();
            } while (Clock::now() < until);
        };
        const bool stalled = !session.Beside(batch, cancelled, waitingSince + stallTime_);
        if (!stalled) {
            if (space->failure) std::rethrow_exception(space->failure);
            if (space->wrote) waitingSince = Clock::now();
            if (!space->ok) {
                AskRetry(session, file, cancelled);
                waitingSince = Clock::now();
                continue;
            }
            if (!space->ended) continue;
        }

        const std::int64_t reached = downloadedBytes_.load();
        if (!stalled && reached == totalBytes_.load()) {
            CheckLeadingBytes(nullptr, 0);
            // The platform stops reading at the announced length, so a server that announced less
            // than it has is only seen in the file's own structure.
            if (IsWhole(reached)) return;
        }
        // The data ended early, or stopped coming for the stall time.
        if (reached > furthest) {
            furthest = reached;
            fruitlessResumes = 0;
        } else if (++fruitlessResumes >= kFruitlessResumeLimit) {
            // Resuming by itself gets nowhere: this end of the data counts as a read failure.
            AskRetry(session, file, cancelled);
            waitingSince = Clock::now();
            continue;
        }
        try {
            Resume(session, file, cancelled);
        } catch (const CException&) {
            AskRetry(session, file, cancelled);
        }
        waitingSince = Clock::now();
    }
}

void CDownloader::Resume(Session& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled) {
    const std::int64_t position = downloadedBytes_.load();
    // The rest, if the file is still the one the first part came from; without a validator to tell,
    // the whole file again.
    std::wstring headers;
    if (position > 0 && !validator_.empty()) {
        headers.append(L"Range: bytes=").append(platform::DecimalText(position)).append(L"-\r\nIf-Range: ");
        headers.append(validator_).append(L"\r\n");
    }
    const long status = Connect(session, headers, cancelled);
    if (status == 206 && !headers.empty()) {
        std::wstring range;
        std::int64_t first = 0;
        std::int64_t complete = 0;
        if (!QueryHeaderText(session.request.get(), HTTP_QUERY_CONTENT_RANGE, range) ||
            !ParseContentRange(range, first, complete) || first != position ||
            (complete >= 0 && complete != totalBytes_.load())) {
            Fail(L"Invalid content range");
        }
        return;
    }
    if (status != 200) Fail(L"Invalid status code");

    // The whole file came (the server ignores ranges, or the file changed): start it over.
    AcceptWholeResponse(session);
    file.reset();
    file = CreateDestination();
    if (!file) {
        const DWORD createError = ::GetLastError();
        throw CException(L"The download was interrupted unexpectedly.\nFailed to resume connection:\n"
                         L"Failed to create file\n" + GetInternetErrorText(createError),
                         createError);
    }
    downloadedBytes_ = 0;
}

void CDownloader::AskRetry(Session& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled) {
    const std::wstring text = libi18nlite::Translate(L"IDS_INSTALLER_FAILED_TO_DOWNLOAD");
    const std::wstring caption = owner_ != nullptr ? owner_->GetCaption() : std::wstring();
    const HWND parent = owner_ != nullptr ? owner_->GetSheetWindow() : nullptr;
    for (;;) {
        // Nobody waits for an answer once the transfer is being stopped. A box that could not be
        // shown (its owner window gone) is no Retry either: retrying without the user would never end.
        if (cancelled) throw CUserCancelledException();
        askingUser_ = true;
        const int answer = platform::Service<platform::IMessageBox>().Show(parent, text, caption, kRetryPromptStyle, 0);
        askingUser_ = false;
        if (answer != IDRETRY) throw CUserCancelledException();
        try {
            Resume(session, file, cancelled);
            return;
        } catch (const CException&) {
            // Still failing: ask again.
        }
    }
}

}  // namespace libminiinstaller
