#include "download/downloader.h"

#include "download/read_pace.h"
#include "lib/i18n/catalog.h"
#include "platform/file_write.h"
#include "platform/installer_exception.h"
#include "platform/message_box.h"
#include "platform/service.h"

#include <cwchar>
#include <vector>

namespace libminiinstaller {
namespace {

constexpr DWORD kRequestFlags = INTERNET_FLAG_RESYNCHRONIZE;
constexpr UINT kRetryPromptStyle = MB_ICONERROR | MB_RETRYCANCEL;
constexpr DWORD kFirstInternetError = 12000;  // INTERNET_ERROR_BASE
constexpr DWORD kLastInternetError = 12175;
constexpr DWORD kFromModuleFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_HMODULE | FORMAT_MESSAGE_IGNORE_INSERTS;
constexpr DWORD kFromSystemFlags = FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS;

platform::IInternet& Internet() { return platform::Service<platform::IInternet>(); }
platform::IFileWrite& Files() { return platform::Service<platform::IFileWrite>(); }

// A step that failed without a Windows error code of its own.
[[noreturn]] void Fail(const wchar_t* step) { throw CException(step); }
// A step whose Windows call failed with `code`.
[[noreturn]] void Fail(const wchar_t* step, DWORD code) { throw CException(step, code); }

// Reads a numeric header (HTTP_QUERY_STATUS_CODE, HTTP_QUERY_CONTENT_LENGTH, ...) of a sent request.
// When it cannot be read: CException `step`, with the code of the call that failed, if one did.
long QueryHeaderNumber(HINTERNET request, DWORD infoLevel, const wchar_t* step) {
    DWORD size = 0;
    if (Internet().QueryInfo(request, infoLevel, nullptr, &size)) Fail(step);
    const DWORD sizeError = ::GetLastError();
    if (sizeError != ERROR_INSUFFICIENT_BUFFER) Fail(step, sizeError);
    if (size < 1) Fail(step);
    // The size is in bytes; one extra character keeps the text terminated whatever the call wrote.
    std::vector<wchar_t> buffer(size / sizeof(wchar_t) + 1, L'\0');
    if (!Internet().QueryInfo(request, infoLevel, buffer.data(), &size)) Fail(step, ::GetLastError());
    if (size == 0) Fail(step);
    return ParseHeaderNumber(std::wstring(buffer.data(), size / sizeof(wchar_t)));
}

}  // namespace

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
    std::wstring formatted;
    const bool internetCode = code >= kFirstInternetError && code <= kLastInternetError;
    const bool found = internetCode
        ? platform::FormatAllocatedMessage(kFromModuleFlags, platform::InternetMessageModule(), code, formatted)
        : platform::FormatAllocatedMessage(kFromSystemFlags, nullptr, code, formatted);
    if (found) result = formatted;
    return result;
}

long ParseHeaderNumber(const std::wstring& text) {
    const wchar_t* digits = text.c_str();
    int base = 10;
    if (text.compare(0, 2, L"0x") == 0 || text.compare(0, 2, L"0X") == 0) {
        digits += 2;
        base = 16;
    } else if (text.compare(0, 1, L"#") == 0) {
        digits += 1;
        base = 16;
    }
    return std::wcstol(digits, nullptr, base);
}

CDownloader::CDownloader(IRetryPromptOwner* owner) : owner_(owner) {}

CDownloader::~CDownloader() { task_.Stop(); }

int32_t CDownloader::GetDownloadedBytes() const {
    return totalBytes_.load() > 0 ? downloadedBytes_.load() : 0;
}

void CDownloader::Start(const std::wstring& address, const std::wstring& destinationPath) {
    task_.Stop();
    address_ = address;

    URL_COMPONENTSW parts{};
    parts.dwStructSize = sizeof(parts);
    // Non-zero lengths with null pointers: the call points into the address itself. The query is not
    // asked for separately, so it stays part of the path.
    parts.dwHostNameLength = 1;
    parts.dwUrlPathLength = 1;
    if (!Internet().CrackUrl(address_, parts)) Fail(L"Parse url", ::GetLastError());
    if (parts.nScheme != INTERNET_SCHEME_HTTP && parts.nScheme != INTERNET_SCHEME_HTTPS) Fail(L"Not HTTP url");
    if (parts.lpszHostName == nullptr || parts.dwHostNameLength == 0) Fail(L"Empty host in url");

    host_.assign(parts.lpszHostName, parts.dwHostNameLength);
    objectName_ = parts.lpszUrlPath != nullptr ? std::wstring(parts.lpszUrlPath, parts.dwUrlPathLength) : std::wstring();
    secure_ = parts.nScheme == INTERNET_SCHEME_HTTPS;
    destinationPath_ = destinationPath;
    downloadedBytes_ = 0;
    totalBytes_ = 0;
    task_.Start([this](const std::atomic<bool>& cancelled) { Run(cancelled); });
}

void CDownloader::Session::Close() {
    request.reset();
    connection.reset();
    root.reset();
}

void CDownloader::Connect(Session& session) const {
    session.Close();
    session.root.reset(Internet().OpenInternet(kUserAgent, INTERNET_OPEN_TYPE_PRECONFIG));
    if (!session.root) Fail(L"Internet open", ::GetLastError());
    // An https address gets what it asks for: the secure port and a secure request.
    const INTERNET_PORT port = secure_ ? INTERNET_DEFAULT_HTTPS_PORT : INTERNET_DEFAULT_HTTP_PORT;
    session.connection.reset(Internet().ConnectHttp(session.root.get(), host_, port));
    if (!session.connection) Fail(L"Internet connect", ::GetLastError());
    const DWORD flags = kRequestFlags | (secure_ ? INTERNET_FLAG_SECURE : 0);
    session.request.reset(Internet().OpenGetRequest(session.connection.get(), objectName_, flags));
    if (!session.request) Fail(L"Open request", ::GetLastError());
    if (!Internet().SendRequest(session.request.get())) {
        const DWORD code = ::GetLastError();
        throw CException(GetInternetErrorText(code), code);
    }
    if (QueryHeaderNumber(session.request.get(), HTTP_QUERY_STATUS_CODE, L"Get status code") != 200) {
        Fail(L"Invalid status code");
    }
}

platform::UniqueFileHandle CDownloader::CreateDestination() const {
    return platform::UniqueFileHandle(
        Files().Create(destinationPath_, GENERIC_WRITE, 0, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL));
}

void CDownloader::Run(const std::atomic<bool>& cancelled) {
    Session session;
    Connect(session);
    if (destinationPath_.empty()) return;

    const long length = QueryHeaderNumber(session.request.get(), HTTP_QUERY_CONTENT_LENGTH, L"Get content size");
    totalBytes_ = static_cast<int32_t>(length);
    if (length < 1) Fail(L"Invalid content size");

    platform::UniqueFileHandle file = CreateDestination();
    if (!file) Fail(L"Create file", ::GetLastError());

    // A server that cuts every response at the same point would otherwise be resumed forever: the
    // furthest count reached, and the automatic resumes since it last grew.
    int32_t furthest = 0;
    int fruitlessResumes = 0;

    std::vector<char> buffer(kReadBufferSize);
    CReadPace pace(kReadBufferSize, CReadPace::Clock::now());
    for (;;) {
        // A cancellation is seen here, between reads: the partial file stays for the caller to delete.
        if (cancelled) return;
        // Reading about what the line brings in a short while (the first time: what has arrived)
        // keeps a slow line from holding the loop until a whole buffer has come.
        DWORD available = 0;
        DWORD read = 0;
        if ((pace.NeedsAvailable() && !Internet().QueryDataAvailable(session.request.get(), &available)) ||
            !Internet().ReadResponse(session.request.get(), buffer.data(), pace.Ask(available), &read)) {
            AskRetry(session, file, cancelled);
            continue;
        }
        pace.Record(read, CReadPace::Clock::now());
        if (read == 0) {
            const int32_t reached = downloadedBytes_.load();
            if (reached == totalBytes_.load()) return;
            if (reached > furthest) {
                furthest = reached;
                fruitlessResumes = 0;
            } else if (++fruitlessResumes >= kFruitlessResumeLimit) {
                // Resuming by itself gets nowhere: this end of the data counts as a read failure.
                AskRetry(session, file, cancelled);
                continue;
            }
            try {
                Resume(session, file);
            } catch (const CException&) {
                AskRetry(session, file, cancelled);
            }
            continue;
        }
        DWORD written = 0;
        if (!Files().Write(file.get(), buffer.data(), read, &written)) Fail(L"Save file", ::GetLastError());
        if (written < read) Fail(L"Insufficient disk space");
        downloadedBytes_ += static_cast<int32_t>(written);
    }
}

void CDownloader::Resume(Session& session, platform::UniqueFileHandle& file) {
    Connect(session);
    const int32_t position = downloadedBytes_.load();
    if (Internet().SetResponsePosition(session.request.get(), position) == static_cast<DWORD>(position)) return;

    // The new response cannot continue where the old one ended: start the file over.
    const std::wstring repositionError = GetInternetErrorText(::GetLastError());
    file.reset();
    file = CreateDestination();
    if (!file) {
        const DWORD createError = ::GetLastError();
        throw CException(std::wstring(L"The download was interrupted unexpectedly.\n") +
                             L"Failed to resume connection:\n" + L"Failed to create file\n" + repositionError,
                         createError);
    }
    Internet().SetResponsePosition(session.request.get(), 0);
    downloadedBytes_ = 0;
}

void CDownloader::AskRetry(Session& session, platform::UniqueFileHandle& file, const std::atomic<bool>& cancelled) {
    const std::wstring text = libi18nlite::Translate(L"IDS_INSTALLER_FAILED_TO_DOWNLOAD");
    const std::wstring caption = owner_ != nullptr ? owner_->GetCaption() : std::wstring();
    const HWND parent = owner_ != nullptr ? owner_->GetSheetWindow() : nullptr;
    for (;;) {
        // Nobody waits for an answer once the transfer is being stopped. A box that could not be
        // shown (its owner window gone) is no Retry either: retrying without the user would never end.
        if (cancelled ||
            platform::Service<platform::IMessageBox>().Show(parent, text, caption, kRetryPromptStyle, 0) != IDRETRY) {
            throw CUserCancelledException();
        }
        try {
            Resume(session, file);
            return;
        } catch (const CException&) {
            // Still failing: ask again.
        }
    }
}

}  // namespace libminiinstaller
