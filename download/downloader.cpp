#include "download/downloader.h"

#include "download/batch_read.h"
#include "download/download_file.h"
#include "download/http_headers.h"
#include "download/internet_error_text.h"
#include "download/resume_policy.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/internet.h"
#include "platform/number_text.h"
#include "platform/service.h"

#include <utility>

namespace libminiinstaller {
namespace {

platform::IFileWrite& Files() { return platform::Service<platform::IFileWrite>(); }

// The headers that ask for the rest from `position`, if the resource is still the one `validator`
// names (otherwise the server sends the whole).
std::wstring RangeHeaders(std::int64_t position, const std::wstring& validator) {
    return L"Range: bytes=" + platform::DecimalText(position) + L"-\r\nIf-Range: " + validator + L"\r\n";
}

}  // namespace

CDownloader::CDownloader(RetryQuestion question) : question_(std::move(question)) {}

CDownloader::~CDownloader() { task_.Stop(); }

void CDownloader::Start(const std::wstring& address, const std::wstring& destinationPath,
                        ExpectedContent expected) {
    task_.Stop();
    target_ = ParseHttpTarget(address);
    destinationPath_ = destinationPath;
    expected_ = expected;
    downloadedBytes_ = 0;
    totalBytes_ = 0;
    task_.Start([this](const std::atomic<bool>& cancelled) { Run(cancelled); });
}

void CDownloader::AcceptWholeResponse(CHttpSession& session) {
    const HINTERNET request = session.Request();
    const std::int64_t length = QueryHeaderNumber(request, HTTP_QUERY_CONTENT_LENGTH, L"Get content size");
    totalBytes_ = length;
    if (length < 1) throw CException(L"Invalid content size");
    CheckContentType(request, expected_);
    validator_ = ChooseValidator(QueryValidators(request));
    lead_.Reset(expected_);
}

void CDownloader::Run(const std::atomic<bool>& cancelled) {
    CHttpSession session({kUserAgent, stallTime_, kRedirectLimit, kReadBufferSize});
    try {
        Transfer(session, cancelled);
    } catch (const TransferStopped&) {
        // Cancelled while a call waited for the network; the call is left behind to end by itself.
    } catch (...) {
        session.Close();
        throw;
    }
    session.Close();
}

CDownloader::BatchEnd CDownloader::ReadBatch(CHttpSession& session, HANDLE output, const std::atomic<bool>& cancelled,
                                             Clock::time_point& waitingSince) {
    const std::shared_ptr<ReadSpace> space = session.Space();
    const BatchRead read{&platform::Service<platform::IInternet>(), &Files(), session.Request(), output, &lead_,
                         &downloadedBytes_};
    if (!session.Beside([read, space] { read(*space); }, cancelled, waitingSince + stallTime_)) return BatchEnd::Stalled;
    if (space->failure) std::rethrow_exception(space->failure);
    if (space->wrote) waitingSince = Clock::now();
    if (!space->ok) return BatchEnd::Failed;
    return space->ended ? BatchEnd::Ended : BatchEnd::Going;
}

void CDownloader::Transfer(CHttpSession& session, const std::atomic<bool>& cancelled) {
    if (session.Connect(target_, std::wstring(), cancelled) != 200) throw CException(L"Invalid status code");
    if (destinationPath_.empty()) return;
    AcceptWholeResponse(session);

    platform::UniqueFileHandle file = CreateDownloadFile(destinationPath_);
    if (!file) throw CException(L"Create file", ::GetLastError());

    // A server that cuts every response at the same point would otherwise be resumed forever: the
    // furthest count reached, and the automatic resumes since it last grew.
    std::int64_t furthest = 0;
    int fruitlessResumes = 0;

    auto waitingSince = Clock::now();  // the last byte, or the start of the response
    for (;;) {
        // A cancellation is seen here, between batches, and by the wait for a batch: the partial
        // file stays for the caller to delete.
        if (cancelled) return;
        const BatchEnd end = ReadBatch(session, file.get(), cancelled, waitingSince);
        if (end == BatchEnd::Going) continue;
        if (end == BatchEnd::Failed) {
            AskRetry(session, file, cancelled);
            waitingSince = Clock::now();
            continue;
        }
        const std::int64_t reached = downloadedBytes_.load();
        if (end == BatchEnd::Ended && reached == totalBytes_.load()) {
            lead_.Check(nullptr, 0);
            // The platform stops reading at the announced length, so a server that announced less
            // than it has is only seen in the file's own structure.
            if (IsWholeFile(destinationPath_, reached, expected_)) return;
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

void CDownloader::Resume(CHttpSession& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled) {
    ResumeAnswer answer;
    answer.knownTotal = totalBytes_.load();
    // The rest, if the file is still the one the first part came from; without a validator to tell,
    // the whole file again.
    const std::int64_t position = downloadedBytes_.load();
    if (position > 0 && !validator_.empty()) {
        answer.askedFrom = position;
        answer.askedValidator = validator_;
    }
    answer.status = session.Connect(target_, answer.askedFrom ? RangeHeaders(position, validator_) : L"", cancelled);
    if (answer.askedFrom) {
        answer.validators = QueryValidators(session.Request());
        if (answer.status == 206) answer.range = QueryContentRange(session.Request());
    }

    ResumeDecision decision = DecideResume(answer);
    if (decision.action == ResumeAction::AskForWhole) {
        // Nothing shows that the answer continues the bytes the file holds: they are dropped, so that
        // a failure from here on resumes nothing of them, and the whole is asked for once more.
        StartFileOver(file);
        ResumeAnswer whole;
        whole.status = session.Connect(target_, L"", cancelled);
        decision = DecideResume(whole);
    }
    if (decision.action == ResumeAction::Append) return;
    if (decision.action == ResumeAction::Fail) throw CException(decision.reason);

    AcceptWholeResponse(session);
    StartFileOver(file);
}

void CDownloader::StartFileOver(platform::UniqueFileHandle& file) {
    file.reset();
    file = CreateDownloadFile(destinationPath_);
    if (!file) {
        const DWORD createError = ::GetLastError();
        throw CException(L"The download was interrupted unexpectedly.\nFailed to resume connection:\n"
                         L"Failed to create file\n" + GetInternetErrorText(createError),
                         createError);
    }
    downloadedBytes_ = 0;
}

void CDownloader::AskRetry(CHttpSession& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled) {
    for (;;) {
        // Nobody waits for an answer once the transfer is being stopped.
        if (cancelled || !question_) throw CUserCancelledException();
        askingUser_ = true;
        const bool retry = question_();
        askingUser_ = false;
        if (!retry) throw CUserCancelledException();
        try {
            Resume(session, file, cancelled);
            return;
        } catch (const CException&) {
            // Still failing: ask again.
        }
    }
}

}  // namespace libminiinstaller
