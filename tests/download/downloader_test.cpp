// The downloader against the local test site (tests/site), under Wine's WinINet; where Wine cannot
// show a situation, one service operation is replaced (fake_services.h).
#include "download/downloader.h"

#include "download/compound_fixture.h"
#include "download/fake_services.h"
#include "download/http_headers.h"
#include "download/internet_error_text.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "platform/installer_exception.h"

#include "support/process_handles.h"
#include "support/wine_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cwctype>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using libminiinstaller::CDownloader;
using libminiinstaller::CException;
using libminiinstaller::ExpectedContent;
using platform::ReplaceServiceForTesting;
using std::chrono::steady_clock;
using namespace std::chrono_literals;

namespace {

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

const std::wstring kSite = L"http://download.corvane.example";
const std::wstring kDataPath = L"/data.bin";

class DownloaderTest : public testing::Test {
protected:
    void SetUp() override {
        const auto* info = testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(info->test_suite_name()) + "_" + info->name();
        for (char& c : name)
            if (c == '/') c = '_';
        token_ = std::wstring(name.begin(), name.end());
        ::CreateDirectoryW(OnDriveZ(CORVANE_SCRATCH_DIR).c_str(), nullptr);
        destination_ = OnDriveZ(CORVANE_SCRATCH_DIR) + L"\\" + token_ + L".bin";
        ::DeleteFileW(destination_.c_str());
        expected_ = ReadBytes(OnDriveZ(CORVANE_SITE_ROOT) + L"\\data.bin");
        ASSERT_EQ(1000003u, expected_.size());
    }
    void TearDown() override {
        ::DeleteFileW(destination_.c_str());
        if (!prompts_.Expected() && prompts_.Asked() != 0) {
            ADD_FAILURE() << "unexpected retry question (answered false), " << prompts_.Asked() << " times";
        }
    }

    // An address of the site whose query names this test, so that its requests can be found in the log.
    std::wstring Address(const std::wstring& path, const std::wstring& base = kSite) const {
        return base + path + L"?test=" + token_;
    }

    // The site's log lines of this test's requests; with `path`, only those of that path.
    std::vector<std::string> LoggedRequests(const std::wstring& path = L"") const {
        std::vector<std::string> lines;
        std::ifstream log((OnDriveZ(CORVANE_SITE_STATE) + L"\\requests.log").c_str());
        const std::string needle = Narrow(path) + "?test=" + Narrow(token_) + "\"";
        for (std::string line; std::getline(log, line);)
            if (line.find(needle) != std::string::npos) lines.push_back(line);
        return lines;
    }

    // Waits for the end of a started download, at most `longest`, and collects its outcome (Wait
    // rethrows). A download still running then is stopped and fails the test, so that a download that
    // never ends costs this much and not the whole test program's time limit.
    static void Finish(CDownloader& downloader, steady_clock::duration longest = 60s) {
        const auto deadline = steady_clock::now() + longest;
        while (downloader.IsRunning() && steady_clock::now() < deadline) std::this_thread::sleep_for(5ms);
        if (downloader.IsRunning()) {
            downloader.Stop();
            FAIL() << "the download was still running after "
                   << std::chrono::duration_cast<std::chrono::seconds>(longest).count() << " s; stopped";
        }
        downloader.Wait();
    }

    // Finishes a started download: the CException it ended with, or nothing.
    static std::optional<CException> Failure(CDownloader& downloader) {
        try {
            Finish(downloader);
        } catch (const CException& e) {
            return e;
        }
        return std::nullopt;
    }

    // The same: the message of the CException it ended with, or "" on success.
    static std::wstring FailureText(CDownloader& downloader) {
        const auto failure = Failure(downloader);
        return failure ? failure->message() : L"";
    }

    // Runs a download to its end: the CException it ended with, or nothing.
    static std::optional<CException> Failure(CDownloader& downloader, const std::wstring& address,
                                             const std::wstring& destination) {
        downloader.Start(address, destination);
        return Failure(downloader);
    }

    // The same, as a message.
    static std::wstring Download(CDownloader& downloader, const std::wstring& address,
                                 const std::wstring& destination) {
        downloader.Start(address, destination);
        return FailureText(downloader);
    }

    // The value of header `name` in a logged request line (JSON), or "" when it has none.
    static std::string Header(const std::string& line, const std::string& name) {
        const std::string key = "\"" + name + "\": \"";
        const auto at = line.find(key);
        if (at == std::string::npos) return "";
        std::string value;
        for (auto i = at + key.size(); i < line.size() && line[i] != '"'; ++i) {
            if (line[i] == '\\') ++i;  // JSON escapes the quotes of an entity tag
            value += line[i];
        }
        return value;
    }

    // Body bytes the site has sent in its responses to this test's requests of `path`.
    long long BytesSent(const std::wstring& path) const {
        std::ifstream log((OnDriveZ(CORVANE_SITE_STATE) + L"\\sent.log").c_str());
        const std::string needle = "\"target\": \"" + Narrow(path) + "?test=" + Narrow(token_) + "\"";
        long long sent = 0;
        for (std::string line; std::getline(log, line);) {
            const auto at = line.find("\"sent\": ");
            if (line.find(needle) != std::string::npos && at != std::string::npos) sent += std::stoll(line.substr(at + 8));
        }
        return sent;
    }

    static void WaitForBytes(const CDownloader& downloader) {
        const auto deadline = steady_clock::now() + 30s;
        while (downloader.GetDownloadedBytes() == 0 && downloader.IsRunning() && steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    std::wstring token_;
    std::wstring destination_;
    std::string expected_;
    // Every test's downloader asks its retry question through this (prompts_.Question()); one that
    // meets a question it did not announce with Answer gets false, which ends the download, and fails.
    ScriptedQuestion prompts_;
};

}  // namespace

TEST(HeaderNumber, ReadsDecimalAndHexadecimalUpToTheFirstStrayCharacter) {
    const struct {
        const wchar_t* text;
        std::int64_t value;
    } cases[] = {
        {L"200", 200}, {L"1000003", 1000003}, {L"0x1F", 31}, {L"0X1f", 31}, {L"#10", 16},
        {L"12 bytes", 12}, {L"", 0}, {L"abc", 0}, {L"-5", -5},
        {L"4831838208", 4831838208}, {L"0x120000000", 4831838208},  // a length beyond 32 bits, whole
    };
    for (const auto& c : cases) EXPECT_EQ(c.value, libminiinstaller::ParseHeaderNumber(c.text)) << c.text;
}

TEST(InternetErrorText, SystemTextForInternetAndSystemCodesEmptyForUnknown) {
    EXPECT_FALSE(libminiinstaller::GetInternetErrorText(ERROR_INTERNET_NAME_NOT_RESOLVED).empty());

    const std::wstring system = libminiinstaller::GetInternetErrorText(ERROR_FILE_NOT_FOUND);
    EXPECT_EQ(0u, system.find(cpsutils::GetSystemErrorText(ERROR_FILE_NOT_FOUND))) << Narrow(system);
    EXPECT_EQ(L'\n', system.back()) << "the line break is kept";

    EXPECT_EQ(L"", libminiinstaller::GetInternetErrorText(0x2ABCDEF0));
}

TEST_F(DownloaderTest, StartRejectsAddressesItCannotUseBeforeAnythingRuns) {
    const struct {
        const wchar_t* address;
        const wchar_t* message;
        bool hasCode;  // the address splitting failed (its code), or its parts were refused (none)
    } cases[] = {
        {L"not an address", L"Parse url", true},
        {L"ftp://download.corvane.example/data.bin", L"Not HTTP url", false},
        {L"file:///C:/data.bin", L"Not HTTP url", false},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        try {
            downloader.Start(c.address, destination_);
            ADD_FAILURE() << "accepted " << Narrow(c.address);
        } catch (const CException& e) {
            EXPECT_EQ(c.message, e.message()) << Narrow(c.address);
            EXPECT_EQ(c.hasCode, e.systemCode().has_value()) << Narrow(c.address);
            if (e.systemCode()) {
                EXPECT_NE(0u, *e.systemCode()) << Narrow(c.address);
            }
        }
        EXPECT_FALSE(downloader.IsRunning());
    }
    EXPECT_TRUE(LoggedRequests().empty());
    EXPECT_FALSE(FileExists(destination_));
}

TEST_F(DownloaderTest, DownloadsTheFileByteForByteWithTheUserAgentAndTheQuery) {
    CDownloader downloader(prompts_.Question());
    EXPECT_EQ(L"", Download(downloader, Address(kDataPath), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    EXPECT_EQ(static_cast<int64_t>(expected_.size()), downloader.GetTotalBytes());
    EXPECT_EQ(static_cast<int64_t>(expected_.size()), downloader.GetDownloadedBytes());

    const auto requests = LoggedRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, requests[0].find("\"target\": \"/data.bin?test=")) << requests[0];
    EXPECT_NE(std::string::npos, requests[0].find("\"User-Agent\": \"{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}\""))
        << requests[0];
    EXPECT_NE(std::string::npos, requests[0].find("\"scheme\": \"http\"")) << requests[0];
    EXPECT_EQ(std::string::npos, requests[0].find("\"Range\"")) << "no range is ever asked for";
}

// The file is created anew: what a longer file held before does not survive past the new end, also
// when the download starts over after a premature end.
TEST_F(DownloaderTest, DownloadOverALongerFileLeavesExactlyTheNewBytes) {
    for (const wchar_t* path : {L"/data.bin", L"/t/drop=500000,once,norange/data.bin"}) {
        {
            std::ofstream old(destination_.c_str(), std::ios::binary | std::ios::trunc);
            old << std::string(3 * expected_.size(), 'x');
        }
        ASSERT_EQ(3 * expected_.size(), ReadBytes(destination_).size());
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(path);
        const std::string now = ReadBytes(destination_);
        EXPECT_EQ(expected_.size(), now.size()) << Narrow(path);
        EXPECT_TRUE(now == expected_) << Narrow(path);
    }
}

TEST_F(DownloaderTest, HttpsAddressesUseTheSecurePort) {
    CDownloader downloader(prompts_.Question());
    EXPECT_EQ(L"", Download(downloader, Address(kDataPath, L"https://download.corvane.example"), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    const auto requests = LoggedRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, requests[0].find("\"scheme\": \"https\"")) << requests[0];
    EXPECT_NE(std::string::npos, requests[0].find("{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}")) << requests[0];
}

// Redirects are followed up to ten in a row; one more, or an address that redirects to itself, fails
// the download instead of going on for ever.
TEST_F(DownloaderTest, RedirectsAreFollowedUpToTenInARow) {
    const struct {
        const wchar_t* path;
        const wchar_t* message;  // "" for success
        size_t requests;
    } cases[] = {
        {L"/t/redirect=1/data.bin", L"", 2},
        {L"/t/redirect=10/data.bin", L"", 11},
        {L"/t/redirect=11/data.bin", L"Too many redirects", 11},
        {L"/t/loop/data.bin", L"Too many redirects", 11},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(c.message, Download(downloader, Address(c.path), destination_)) << Narrow(c.path);
        EXPECT_EQ(c.message[0] == L'\0', ReadBytes(destination_) == expected_) << Narrow(c.path);
        ::DeleteFileW(destination_.c_str());
    }
    size_t requests = 0;
    for (const auto& c : cases) requests += c.requests;
    const auto logged = LoggedRequests();
    EXPECT_EQ(requests, logged.size());
    for (const auto& request : logged)
        EXPECT_NE(std::string::npos, request.find("{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}")) << request;
}

TEST_F(DownloaderTest, UnusableResponsesFailWithTheirStepAndCreateNoFile) {
    const struct {
        const wchar_t* path;
        const wchar_t* message;
        std::optional<DWORD> code;
    } cases[] = {
        {L"/missing.bin", L"Invalid status code", std::nullopt},
        {L"/t/redirect=2,status=404/data.bin", L"Invalid status code", std::nullopt},
        {L"/t/status=500/data.bin", L"Invalid status code", std::nullopt},
        // Success without the whole file: no content, and a part that nobody asked for.
        {L"/t/status=204/data.bin", L"Invalid status code", std::nullopt},
        {L"/t/status=206/data.bin", L"Invalid status code", std::nullopt},
        {L"/t/nolength/data.bin", L"Get content size", ERROR_HTTP_HEADER_NOT_FOUND},
        {L"/t/length0/data.bin", L"Invalid content size", std::nullopt},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        const auto failure = Failure(downloader, Address(c.path), destination_);
        ASSERT_TRUE(failure) << Narrow(c.path);
        EXPECT_EQ(c.message, failure->message()) << Narrow(c.path);
        EXPECT_EQ(c.code, failure->systemCode()) << Narrow(c.path);
        EXPECT_FALSE(FileExists(destination_)) << Narrow(c.path);
        EXPECT_FALSE(downloader.IsRunning());
    }
}

// A caller that expects a package refuses what plainly is none: a web page in its place (a captive
// portal's sign-in page) before anything is written, or a body that does not start as a package.
TEST_F(DownloaderTest, BodyThatIsNotTheExpectedContentFails) {
    const struct {
        const wchar_t* path;
        const wchar_t* message;
        bool file;  // a file was created before the content could be judged
    } cases[] = {
        {L"/t/file=portal.html,type=text%2Fhtml/package.msi", L"Not the expected content", false},
        {L"/t/type=Text%2FHTML;%20charset=utf-8/data.bin", L"Not the expected content", false},
        {L"/t/file=portal.html/package.msi", L"Not the expected content", true},
        {L"/t/file=hello.txt/package.msi", L"Not the expected content", true},
        {L"/t/size=5/package.msi", L"Not the expected content", true},  // shorter than the signature
        // The signature, then no compound file's header.
        {L"/t/size=300000/package.msi", L"Not the expected content", true},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        downloader.Start(Address(c.path), destination_, ExpectedContent::CompoundFile);
        const std::wstring message = FailureText(downloader);
        EXPECT_EQ(c.message, message) << Narrow(c.path);
        EXPECT_EQ(c.file, FileExists(destination_)) << Narrow(c.path);
        ::DeleteFileW(destination_.c_str());
    }
}

TEST_F(DownloaderTest, DownloadsOneAfterAnotherLeaveNoHandleBehind) {
    const auto round = [this] {
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(kDataPath), destination_));
        EXPECT_EQ(L"Invalid status code", Download(downloader, Address(L"/missing.bin"), destination_));
        downloader.Start(Address(L"/t/slow=20/data.bin"), destination_);
        WaitForBytes(downloader);
        downloader.RequestCancel();
        EXPECT_NO_THROW(Finish(downloader));
    };
    // WinINet keeps its session's caches and threads after its first use.
    round();
    const std::size_t before = testing_support::CountOpenHandles();
    for (int i = 0; i < 3; ++i) round();
    // WinINet lets go of a connection that was given up in the background: a leak stays, that does not.
    std::size_t after = testing_support::CountOpenHandles();
    for (const auto deadline = steady_clock::now() + 10s; after > before && steady_clock::now() < deadline;
         after = testing_support::CountOpenHandles()) {
        std::this_thread::sleep_for(100ms);
    }
    EXPECT_LE(after, before);
}

TEST_F(DownloaderTest, WithoutDestinationOnlyTheStatusIsTested) {
    CDownloader downloader(prompts_.Question());
    // No length: a body would fail "Get content size"; without a destination it is never looked at.
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/nolength/data.bin"), L""));
    EXPECT_EQ(0, downloader.GetTotalBytes());
    EXPECT_EQ(L"Invalid status code", Download(downloader, Address(L"/t/status=404/data.bin"), L""));
    EXPECT_EQ(2u, LoggedRequests().size());
    EXPECT_FALSE(FileExists(destination_));
}

// Before any data the downloader does not ask the user: the failure ends the download with the
// platform's text for it and its code.
TEST_F(DownloaderTest, UnreachableHostFailsWithThePlatformsTextAndCode) {
    const struct {
        const wchar_t* address;
        DWORD error;
    } cases[] = {
        {L"http://nowhere.corvane.invalid/data.bin", ERROR_INTERNET_NAME_NOT_RESOLVED},
        {L"http://127.0.0.2/data.bin", ERROR_INTERNET_CANNOT_CONNECT},  // nothing listens there
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        const auto failure = Failure(downloader, c.address, destination_);
        ASSERT_TRUE(failure) << Narrow(c.address);
        const std::wstring expected = libminiinstaller::GetInternetErrorText(c.error);
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected, failure->message()) << Narrow(c.address);
        EXPECT_EQ(c.error, failure->systemCode()) << Narrow(c.address);
        EXPECT_FALSE(FileExists(destination_));
    }
}

// Steps whose failure Wine's WinINet does not show on demand: each carries its name and the code of
// the call that failed.
class FailingInternet : public ForwardingInternet {
public:
    enum class Call { OpenInternet, ConnectHttp, OpenGetRequest, QueryStatusCode };
    FailingInternet(Call call, DWORD code) : call_(call), code_(code) {}

    HINTERNET OpenInternet(const std::wstring& agent, DWORD accessType) override {
        return Fails(Call::OpenInternet) ? nullptr : ForwardingInternet::OpenInternet(agent, accessType);
    }
    HINTERNET ConnectHttp(HINTERNET root, const std::wstring& host, INTERNET_PORT port) override {
        return Fails(Call::ConnectHttp) ? nullptr : ForwardingInternet::ConnectHttp(root, host, port);
    }
    HINTERNET OpenGetRequest(HINTERNET connection, const std::wstring& objectName, DWORD flags) override {
        if (Fails(Call::OpenGetRequest)) return nullptr;
        return ForwardingInternet::OpenGetRequest(connection, objectName, flags);
    }
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        if (infoLevel == HTTP_QUERY_STATUS_CODE && Fails(Call::QueryStatusCode)) return FALSE;
        return ForwardingInternet::QueryInfo(request, infoLevel, buffer, size);
    }

private:
    bool Fails(Call call) const {
        if (call != call_) return false;
        ::SetLastError(code_);
        return true;
    }
    Call call_;
    DWORD code_;
};

TEST_F(DownloaderTest, ConnectionStepFailuresCarryTheirNameAndCode) {
    using Call = FailingInternet::Call;
    const struct {
        Call call;
        DWORD code;
        const wchar_t* message;
    } cases[] = {
        {Call::OpenInternet, ERROR_NOT_ENOUGH_MEMORY, L"Internet open"},
        {Call::ConnectHttp, ERROR_INTERNET_OUT_OF_HANDLES, L"Internet connect"},
        {Call::OpenGetRequest, ERROR_INTERNET_INTERNAL_ERROR, L"Open request"},
        {Call::QueryStatusCode, ERROR_HTTP_HEADER_NOT_FOUND, L"Get status code"},
    };
    for (const auto& c : cases) {
        FailingInternet internet(c.call, c.code);
        ReplaceServiceForTesting<platform::IInternet> guard(internet);
        CDownloader downloader(prompts_.Question());
        const auto failure = Failure(downloader, Address(kDataPath), destination_);
        ASSERT_TRUE(failure) << Narrow(c.message);
        EXPECT_EQ(c.message, failure->message());
        EXPECT_EQ(c.code, failure->systemCode()) << Narrow(c.message);
        EXPECT_FALSE(FileExists(destination_)) << Narrow(c.message);
    }
}

// Writes that fail, or write less than they were given (the disk is full).
class FailingFileWrite : public ForwardingFileWrite {
public:
    explicit FailingFileWrite(std::optional<DWORD> failure) : failure_(failure) {}
    BOOL Write(HANDLE file, const void* data, DWORD size, DWORD* written) override {
        if (failure_) {
            ::SetLastError(*failure_);
            return FALSE;
        }
        return ForwardingFileWrite::Write(file, data, size / 2, written);
    }

private:
    std::optional<DWORD> failure_;
};

TEST_F(DownloaderTest, FileFailuresCarryTheirNameAndCode) {
    {
        CDownloader downloader(prompts_.Question());
        const auto failure = Failure(downloader, Address(kDataPath), destination_ + L".missing\\data.bin");
        ASSERT_TRUE(failure);
        EXPECT_EQ(L"Create file", failure->message());
        EXPECT_EQ(static_cast<DWORD>(ERROR_PATH_NOT_FOUND), failure->systemCode());
    }
    const struct {
        std::optional<DWORD> writeError;
        const wchar_t* message;
    } cases[] = {
        {ERROR_HANDLE_DISK_FULL, L"Save file"},
        {std::nullopt, L"Insufficient disk space"},  // a short write: no code of its own
    };
    for (const auto& c : cases) {
        FailingFileWrite files(c.writeError);
        ReplaceServiceForTesting<platform::IFileWrite> guard(files);
        CDownloader downloader(prompts_.Question());
        const auto failure = Failure(downloader, Address(kDataPath), destination_);
        ASSERT_TRUE(failure) << Narrow(c.message);
        EXPECT_EQ(c.message, failure->message());
        EXPECT_EQ(c.writeError, failure->systemCode()) << Narrow(c.message);
    }
}

TEST_F(DownloaderTest, FullDiskFailsTheWrite) {
    const std::wstring onSmallDisk = OnDriveZ(CORVANE_SMALL_DISK) + L"\\data.bin";
    CDownloader downloader(prompts_.Question());
    const auto failure = Failure(downloader, Address(kDataPath), onSmallDisk);
    ASSERT_TRUE(failure);
    if (failure->message() == L"Save file") {
        EXPECT_TRUE(failure->systemCode().has_value()) << "the failed write's code";
    } else {
        EXPECT_EQ(L"Insufficient disk space", failure->message());
    }
    ::DeleteFileW(onSmallDisk.c_str());
}

// The connection ends after half of the data, once: the download resumes by itself, without asking
// the user. A server that answers ranges sends only the rest, asked for from where the data ended and
// only if the file is still the one the first part came from (If-Range: its strong entity tag, else
// its date); one that does not, or that names no version, sends it all again and the file starts
// over. The file ends up whole either way.
TEST_F(DownloaderTest, PrematureEndResumesWithTheRestOrStartsOver) {
    const long long size = static_cast<long long>(expected_.size());
    const struct {
        const wchar_t* path;
        const char* ifRange;  // what the resume's If-Range names; null: the resume asks for no range
        long long sent;       // what the site sends in all
    } cases[] = {
        {L"/t/drop=500000,once/data.bin", "\"v", size},
        {L"/t/drop=500000,once,noetag/data.bin", "GMT", size},
        // A weak entity tag is no validator: the date is.
        {L"/t/drop=500000,once,weaketag/data.bin", "GMT", size},
        {L"/t/drop=500000,once,norange/data.bin", "\"v", 500000 + size},
        {L"/t/drop=500000,once,novalidator/data.bin", nullptr, 500000 + size},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(c.path), destination_)) << Narrow(c.path);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(c.path);
        EXPECT_EQ(size, downloader.GetDownloadedBytes()) << Narrow(c.path);
        EXPECT_EQ(c.sent, BytesSent(c.path)) << Narrow(c.path);
        const auto requests = LoggedRequests(c.path);
        ASSERT_EQ(2u, requests.size()) << Narrow(c.path);
        EXPECT_EQ("", Header(requests[0], "Range")) << Narrow(c.path);
        if (c.ifRange) {
            EXPECT_EQ("bytes=500000-", Header(requests[1], "Range")) << Narrow(c.path);
            const std::string ifRange = Header(requests[1], "If-Range");
            EXPECT_NE(std::string::npos, ifRange.find(c.ifRange)) << Narrow(c.path) << ": " << ifRange;
        } else {
            EXPECT_EQ("", Header(requests[1], "Range")) << Narrow(c.path);
        }
    }
}

// Answers to a resume that cannot be appended: a part that starts elsewhere, or of another whole.
class RangeAnsweringInternet : public ForwardingInternet {
public:
    explicit RangeAnsweringInternet(std::wstring contentRange) : contentRange_(std::move(contentRange)) {}
    BOOL QueryInfo(HINTERNET request, DWORD infoLevel, void* buffer, DWORD* size) override {
        if (infoLevel != HTTP_QUERY_CONTENT_RANGE) return ForwardingInternet::QueryInfo(request, infoLevel, buffer, size);
        const DWORD bytes = static_cast<DWORD>((contentRange_.size() + 1) * sizeof(wchar_t));
        if (buffer == nullptr || *size < bytes) {
            *size = bytes;
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::copy(contentRange_.begin(), contentRange_.end(), static_cast<wchar_t*>(buffer));
        static_cast<wchar_t*>(buffer)[contentRange_.size()] = L'\0';
        *size = bytes - sizeof(wchar_t);
        return TRUE;
    }

private:
    std::wstring contentRange_;
};

// A part that does not continue the file exactly is never appended: the file is dropped and the
// whole asked for once more, without a range.
TEST_F(DownloaderTest, PartThatDoesNotContinueTheFileGetsTheWholeAskedFor) {
    int round = 0;
    for (const wchar_t* range : {L"bytes 0-999999/1000003", L"bytes 500000-999999/2000000", L"bytes 500000-1000002/*",
                                 L"items 1-2/3"}) {
        // An address of its own each time: the cut happens once per address.
        const std::wstring path = L"/t/drop=500000,once,round" + std::to_wstring(++round) + L"/data.bin";
        RangeAnsweringInternet internet(range);
        ReplaceServiceForTesting<platform::IInternet> guard(internet);
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(range);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(range);
        const auto requests = LoggedRequests(path);
        ASSERT_EQ(3u, requests.size()) << Narrow(range);
        EXPECT_EQ("bytes=500000-", Header(requests[1], "Range")) << Narrow(range);
        EXPECT_EQ("", Header(requests[2], "Range")) << Narrow(range);
    }
}

TEST(ContentRange, StartAndCompleteLengthOrRefusal) {
    const struct {
        const wchar_t* text;
        bool valid;
        std::int64_t first;
        std::int64_t complete;
    } cases[] = {
        {L"bytes 500000-1000002/1000003", true, 500000, 1000003},
        {L"bytes 4400000000-4831838207/4831838208", true, 4400000000, 4831838208},
        {L"bytes 0-9/*", true, 0, -1},
        {L"Bytes 1-1/2", true, 1, 2},
        {L"bytes 5-4/10", false, 0, 0},
        {L"bytes 0-9/9", false, 0, 0},
        {L"bytes */10", false, 0, 0},
        {L"bytes 1-2", false, 0, 0},
        {L"bytes 1-2/3x", false, 0, 0},
        {L"", false, 0, 0},
    };
    for (const auto& c : cases) {
        std::int64_t first = 0;
        std::int64_t complete = 0;
        EXPECT_EQ(c.valid, libminiinstaller::ParseContentRange(c.text, first, complete)) << Narrow(c.text);
        if (!c.valid) continue;
        EXPECT_EQ(c.first, first) << Narrow(c.text);
        EXPECT_EQ(c.complete, complete) << Narrow(c.text);
    }
}

// Resuming by itself stops where it gets nowhere, whether the server sends the rest or everything
// again: a server that cuts every response at the same point gets three resumes, then the user is
// asked; Retry tries once more and asks again while the cut stays where it was.
TEST_F(DownloaderTest, CutsThatBringNothingNewGoToThePromptAfterThreeResumes) {
    for (const wchar_t* path : {L"/t/drop=100000,fixed/data.bin", L"/t/drop=100000,fixed,norange/data.bin"}) {
        ScriptedQuestion prompts;
        prompts.Answer({true, false});
        CDownloader downloader(prompts.Question());
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(Finish(downloader, 20s), CDownloader::CUserCancelledException) << Narrow(path);
        EXPECT_EQ(2u, prompts.Asked()) << Narrow(path);
        EXPECT_EQ(5u, LoggedRequests(path).size()) << Narrow(path) << ": the first, three resumes, the Retry";
        EXPECT_LE(downloader.GetDownloadedBytes(), 100000) << Narrow(path);
    }
}

// Resumes that each bring something new go on without asking, however many there are.
TEST_F(DownloaderTest, ResumesThatEachBringNewBytesGoOnWithoutAsking) {
    // The k-th request of an address is cut after k times 200000 bytes (of the response): with ranges
    // the whole file comes in three, without them in six.
    const struct {
        const wchar_t* path;
        size_t requests;
    } cases[] = {{L"/t/drop=200000,grow/data.bin", 3}, {L"/t/drop=200000,grow,norange/data.bin", 6}};
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(c.path), destination_)) << Narrow(c.path);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(c.path);
        EXPECT_EQ(c.requests, LoggedRequests(c.path).size()) << Narrow(c.path);
    }
}

// No byte for the stall time counts as the data ending early: the download resumes by itself from
// where the data stopped, and a line that stalls at the same point every time gets three resumes,
// then the retry prompt.
TEST_F(DownloaderTest, StalledLineResumesByItselfThenAsks) {
    const auto stallTime = 1s;
    {
        CDownloader downloader(prompts_.Question());
        downloader.SetStallTimeForTesting(stallTime);
        const std::wstring path = L"/t/stall=300000,wait=60,once/data.bin";
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_));
        EXPECT_TRUE(ReadBytes(destination_) == expected_);
        const auto requests = LoggedRequests(path);
        ASSERT_EQ(2u, requests.size());
        // From the last byte written: a read that was waiting when the line stalled takes what it
        // held with it.
        const std::string range = Header(requests[1], "Range");
        ASSERT_EQ(0u, range.rfind("bytes=", 0)) << range;
        const long long from = std::stoll(range.substr(6));
        EXPECT_GT(from, 0);
        EXPECT_LE(from, 300000);
        EXPECT_EQ(0u, prompts_.Asked());
    }
    {
        ScriptedQuestion prompts;
        prompts.Answer({false});
        CDownloader downloader(prompts.Question());
        downloader.SetStallTimeForTesting(stallTime);
        const std::wstring path = L"/t/stall=100000,fixed,wait=60/data.bin";
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(Finish(downloader, 30s), CDownloader::CUserCancelledException);
        EXPECT_EQ(1u, prompts.Asked());
        // The first and at least three resumes: a read that was waiting when the line stalled takes
        // what it held with it, so a resume may still bring bytes beyond the furthest point.
        EXPECT_GE(LoggedRequests(path).size(), 4u);
        EXPECT_LE(downloader.GetDownloadedBytes(), 100000);
    }
}

// The stall time counts from the last byte, not from the request: a line that keeps bringing data
// takes as long as it needs, however much longer than the stall time that is (here about 2.5 s, 16 KiB
// every 40 ms), in one request.
TEST_F(DownloaderTest, SteadyLineSlowerThanTheStallTimeInTotalIsNoStall) {
    CDownloader downloader(prompts_.Question());
    downloader.SetStallTimeForTesting(1s);
    const std::wstring path = L"/t/slow=40/data.bin";
    EXPECT_EQ(L"", Download(downloader, Address(path), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    const auto requests = LoggedRequests(path);
    ASSERT_EQ(1u, requests.size());
    EXPECT_EQ("", Header(requests[0], "Range"));
}

// A request whose answer does not come within the stall time fails as one the platform gave up on;
// before any data that ends the download. It fails after the stall time, well before the platform's
// own time-out (twice as long) would end the request.
TEST_F(DownloaderTest, RequestWithoutAnswerFailsAfterTheStallTime) {
    const std::chrono::milliseconds stallTime = 3s;
    CDownloader downloader(prompts_.Question());
    downloader.SetStallTimeForTesting(stallTime);
    const auto started = steady_clock::now();
    const auto failure = Failure(downloader, Address(L"/t/hold=60/data.bin"), destination_);
    const auto waited = std::chrono::duration_cast<std::chrono::milliseconds>(steady_clock::now() - started);
    ASSERT_TRUE(failure);
    EXPECT_EQ(static_cast<DWORD>(ERROR_INTERNET_TIMEOUT), failure->systemCode());
    EXPECT_EQ(libminiinstaller::GetInternetErrorText(ERROR_INTERNET_TIMEOUT), failure->message());
    EXPECT_GE(waited.count(), stallTime.count());
    EXPECT_LT(waited.count(), (2 * stallTime).count()) << "ms from the start: not twice the stall time";
    EXPECT_FALSE(FileExists(destination_));
}

// Whatever the network is doing, a cancellation ends the transfer at once, without an error: while
// the request waits for an answer, while a read waits for data, and on a line that trickles.
TEST_F(DownloaderTest, CancelEndsTheTransferAtOnceWhateverTheNetworkDoes) {
    const struct {
        const wchar_t* path;
        bool data;  // some data arrives before the cancellation
    } cases[] = {
        {L"/t/hold=60/data.bin", false},
        {L"/t/stall=100000,wait=60/data.bin", true},
        {L"/t/rate=16384/data.bin", true},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        downloader.Start(Address(c.path), destination_);
        if (c.data) WaitForBytes(downloader);
        std::this_thread::sleep_for(1s);
        ASSERT_TRUE(downloader.IsRunning()) << Narrow(c.path);
        const auto cancelled = steady_clock::now();
        downloader.RequestCancel();
        EXPECT_NO_THROW(Finish(downloader, 20s)) << Narrow(c.path);
        EXPECT_LT(steady_clock::now() - cancelled, 3s) << Narrow(c.path);
        EXPECT_EQ(c.data, downloader.GetDownloadedBytes() > 0) << Narrow(c.path);
    }
}

// The connection is reset while the downloader waits for data: the read fails, the user is asked,
// and Retry gets the whole file.
TEST_F(DownloaderTest, ReadFailureAsksTheUserAndRetryGetsTheWholeFile) {
    prompts_.Answer({true});
    CDownloader downloader(prompts_.Question());
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/stall=500000,wait=1,once/data.bin"), destination_));
    EXPECT_EQ(1u, prompts_.Asked());
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
}

// After the data broke off the server is gone: every reconnection fails, so the question is asked;
// true asks again while it still fails, false ends the download.
TEST_F(DownloaderTest, RetryPromptWhileTheServerIsGoneUntilTheUserCancels) {
    for (const wchar_t* path :
         {L"/t/drop=500000,gone/data.bin", L"/t/reset=500000,gone/data.bin", L"/t/stall=500000,wait=1,gone/data.bin"}) {
        ScriptedQuestion prompts;
        prompts.Answer({true, false});
        CDownloader downloader(prompts.Question());
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(Finish(downloader), CDownloader::CUserCancelledException) << Narrow(path);
        EXPECT_EQ(2u, prompts.Asked()) << Narrow(path);
        EXPECT_FALSE(downloader.IsRunning());
    }
}

// A download that is being stopped asks nobody: the failure that follows the stop ends it at once.
TEST_F(DownloaderTest, StoppedDownloadDoesNotAsk) {
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(L"/t/stall=100000,wait=2,gone/data.bin"), destination_);
    WaitForBytes(downloader);
    std::this_thread::sleep_for(300ms);
    downloader.RequestCancel();  // while the read waits for data that never comes
    try {
        Finish(downloader, 20s);
    } catch (const CDownloader::CUserCancelledException&) {
        // The read failed after the stop: the stop's own outcome.
    }
    EXPECT_EQ(0u, prompts_.Asked());
}

// Without a question there is nobody to ask: the first failure that would ask ends the download as
// a false answer does, instead of retrying against a server that is gone for as long as the process
// lives.
TEST_F(DownloaderTest, DownloaderWithoutQuestionGivesUpWhereItWouldAsk) {
    CDownloader downloader;
    downloader.Start(Address(L"/t/drop=100000,gone/data.bin"), destination_);
    EXPECT_THROW(Finish(downloader, 20s), CDownloader::CUserCancelledException);
    EXPECT_FALSE(downloader.IsRunning());
}

TEST_F(DownloaderTest, CancelEndsTheTransferWithoutErrorAndLeavesThePartialFile) {
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(L"/t/slow=20/data.bin"), destination_);
    WaitForBytes(downloader);
    ASSERT_TRUE(downloader.IsRunning());
    downloader.RequestCancel();
    EXPECT_NO_THROW(Finish(downloader));
    const std::string partial = ReadBytes(destination_);
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), expected_.size());
    EXPECT_EQ(static_cast<int64_t>(partial.size()), downloader.GetDownloadedBytes());
    EXPECT_TRUE(expected_.compare(0, partial.size(), partial) == 0);
}

// A line that trickles 16 KB a second: the count moves with what arrives, and a cancellation ends
// the transfer at once rather than after a whole buffer has come.
TEST_F(DownloaderTest, SlowLineShowsProgressEverySecondAndCancelsAtOnce) {
    CDownloader downloader(prompts_.Question());
    const auto started = steady_clock::now();
    downloader.Start(Address(L"/t/rate=16384/data.bin"), destination_);
    auto lastChange = started;
    auto longestWait = steady_clock::duration::zero();  // without a change of the count
    int changes = 0;
    int64_t count = 0;
    while (steady_clock::now() - started < 4s && downloader.IsRunning()) {
        std::this_thread::sleep_for(10ms);
        const auto now = steady_clock::now();
        const int64_t seen = downloader.GetDownloadedBytes();
        if (seen != count) {
            count = seen;
            ++changes;
            lastChange = now;
        }
        longestWait = std::max(longestWait, now - lastChange);
    }
    ASSERT_TRUE(downloader.IsRunning());
    const auto ms = [](steady_clock::duration d) {
        return std::chrono::duration_cast<std::chrono::milliseconds>(d).count();
    };
    // From the start, so that the first data counts too; the connection itself takes a few milliseconds.
    EXPECT_LE(ms(longestWait), 1000) << changes << " changes of the count in 4 s";
    EXPECT_GE(changes, 4);

    const auto cancelled = steady_clock::now();
    downloader.RequestCancel();
    EXPECT_NO_THROW(Finish(downloader));
    EXPECT_LE(ms(steady_clock::now() - cancelled), 3000) << "from the cancellation to the end of the transfer";
    const std::string partial = ReadBytes(destination_);
    EXPECT_EQ(static_cast<int64_t>(partial.size()), downloader.GetDownloadedBytes());
    EXPECT_TRUE(expected_.compare(0, partial.size(), partial) == 0);
}

TEST_F(DownloaderTest, StartWhileRunningStopsTheEarlierTransferFirst) {
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(L"/t/slow=20/data.bin"), destination_);
    WaitForBytes(downloader);
    ASSERT_TRUE(downloader.IsRunning());
    // The earlier transfer is stopped before the new address is even parsed.
    EXPECT_THROW(downloader.Start(L"ftp://download.corvane.example/data.bin", destination_), CException);
    EXPECT_FALSE(downloader.IsRunning());
    EXPECT_LT(ReadBytes(destination_).size(), expected_.size());

    EXPECT_EQ(L"", Download(downloader, Address(kDataPath), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
}

// A package whose server announces less than it sends: the platform stops at the announced length,
// and only the file's own structure tells that it is cut. That is data ending early: the rest is
// asked for (a server that announced the whole at that length has no rest to give), then the user.
TEST_F(DownloaderTest, PackageCutByAShortAnnouncedLengthIsDataEndingEarlyNotAPackage) {
    const compound_fixture::Image package = compound_fixture::MakeImage(200);
    const std::string bytes = package.Bytes();
    const std::wstring name = token_ + L".msi";
    {
        std::ofstream out((OnDriveZ(CORVANE_SITE_ROOT) + L"\\" + name).c_str(), std::ios::binary);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    }
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(L"/" + name), destination_, ExpectedContent::CompoundFile);
    Finish(downloader);
    EXPECT_TRUE(ReadBytes(destination_) == bytes) << "the whole package is taken";

    const std::wstring half = std::to_wstring(bytes.size() / 2);
    const std::wstring path = L"/t/announce=" + half + L"/" + name;
    prompts_.Answer({false});
    downloader.Start(Address(path), destination_, ExpectedContent::CompoundFile);
    EXPECT_THROW(Finish(downloader), CDownloader::CUserCancelledException);
    EXPECT_EQ(1u, prompts_.Asked());
    // The rest comes as part of a larger whole than the first answer announced: never appended, the
    // whole is asked for again, and that brings the same cut. Three times, then the user.
    const std::vector<std::string> requests = LoggedRequests(path);
    ASSERT_EQ(7u, requests.size());
    for (size_t i = 1; i < requests.size(); i += 2) {
        EXPECT_EQ("bytes=" + Narrow(half) + "-", Header(requests[i], "Range")) << i;
        EXPECT_EQ("", Header(requests[i + 1], "Range")) << i + 1;
    }
}

// The announced length of a body beyond 4 GiB is taken whole from the response, before its data: the
// first bytes of a generated 4.5 GiB body (the line then stalls), and the transfer is cancelled.
TEST_F(DownloaderTest, LengthBeyondThirtyTwoBitsIsTakenWhole) {
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(L"/t/size=4831838208,stall=100000,wait=60/big.msi"), destination_);
    WaitForBytes(downloader);
    EXPECT_GT(downloader.GetDownloadedBytes(), 0);
    EXPECT_EQ(4831838208, downloader.GetTotalBytes());
    downloader.RequestCancel();
    EXPECT_NO_THROW(Finish(downloader, 20s));
}

// A resume whose answer does not provably continue the same version never adds to the file: a cache
// that ignores If-Range and sends the rest of a newer file of the same length, a range not
// satisfiable, a server error, a whole file of another version. The partial file is dropped and the
// whole asked for once without a range; the file is then that whole, without asking the user.
TEST_F(DownloaderTest, ResumeNeverSplicesAnotherAnswerOntoTheFile) {
    // The newer version: the same length, other bytes.
    std::string newer = expected_;
    std::reverse(newer.begin(), newer.end());
    const std::wstring newerName = token_ + L".newer";
    {
        std::ofstream out((OnDriveZ(CORVANE_SITE_ROOT) + L"\\" + newerName).c_str(), std::ios::binary);
        out.write(newer.data(), static_cast<std::streamsize>(newer.size()));
    }
    const struct {
        std::wstring path;
        const std::string* result;
    } cases[] = {
        {L"/t/drop=600000,once,newer=" + newerName + L"/data.bin", &newer},
        {L"/t/drop=600000,once,rangestatus=416/data.bin", &expected_},
        {L"/t/drop=600000,once,rangestatus=503/data.bin", &expected_},
        {L"/t/drop=600000,once,changing/data.bin", &expected_},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(L"", Download(downloader, Address(c.path), destination_)) << Narrow(c.path);
        EXPECT_TRUE(ReadBytes(destination_) == *c.result) << Narrow(c.path);
        EXPECT_EQ(static_cast<int64_t>(expected_.size()), downloader.GetDownloadedBytes()) << Narrow(c.path);
        const auto requests = LoggedRequests(c.path);
        ASSERT_EQ(3u, requests.size()) << Narrow(c.path);
        EXPECT_EQ("bytes=600000-", Header(requests[1], "Range")) << Narrow(c.path);
        EXPECT_EQ("", Header(requests[2], "Range")) << Narrow(c.path);
        EXPECT_EQ("", Header(requests[2], "If-Range")) << Narrow(c.path);
    }
}

// When the whole asked for after a refused part fails too, the user is asked; the partial file is
// gone by then, so Retry asks for the whole again, not for the rest.
TEST_F(DownloaderTest, WholeAskedForAfterARefusedPartThatFailsTooGoesToThePrompt) {
    prompts_.Answer({true, false});
    CDownloader downloader(prompts_.Question());
    const std::wstring path = L"/t/drop=600000,once,later=503/data.bin";
    downloader.Start(Address(path), destination_);
    EXPECT_THROW(Finish(downloader), CDownloader::CUserCancelledException);
    EXPECT_EQ(2u, prompts_.Asked());
    EXPECT_EQ(0u, ReadBytes(destination_).size());
    const auto requests = LoggedRequests(path);
    ASSERT_EQ(4u, requests.size()) << "the first, the rest, the whole, the Retry";
    EXPECT_EQ("bytes=600000-", Header(requests[1], "Range"));
    EXPECT_EQ("", Header(requests[2], "Range"));
    EXPECT_EQ("", Header(requests[3], "Range"));
}

namespace {

// Percent-escapes every character but letters and digits, so that an address fits in a directive.
std::wstring Escaped(const std::wstring& text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        if (std::iswalnum(c)) {
            escaped += c;
        } else {
            wchar_t hex[4] = {};
            std::swprintf(hex, 4, L"%%%02X", static_cast<unsigned>(c));
            escaped += hex;
        }
    }
    return escaped;
}

}  // namespace

// A redirect chain that reached https never goes back to plain http; from http to https it may go.
TEST_F(DownloaderTest, RedirectFromHttpsToHttpFailsTheDownload) {
    const std::wstring https = L"https://download.corvane.example";
    const std::wstring toHttp = L"/t/location=" + Escaped(Address(kDataPath)) + L"/data.bin";
    const std::wstring toHttpsThenHttp = L"/t/location=" + Escaped(Address(toHttp, https)) + L"/data.bin";
    const std::wstring toHttps = L"/t/location=" + Escaped(Address(kDataPath, https)) + L"/data.bin";
    const struct {
        std::wstring address;
        const wchar_t* message;
        const char* lastScheme;  // of the last request the site got
    } cases[] = {
        {Address(toHttp, https), L"Redirect from https to http", "https"},
        {Address(toHttpsThenHttp), L"Redirect from https to http", "https"},
        {Address(toHttps), L"", "https"},
    };
    for (const auto& c : cases) {
        const auto before = LoggedRequests().size();
        CDownloader downloader(prompts_.Question());
        EXPECT_EQ(c.message, Download(downloader, c.address, destination_)) << Narrow(c.address);
        EXPECT_EQ(c.message[0] == L'\0', ReadBytes(destination_) == expected_) << Narrow(c.address);
        const auto requests = LoggedRequests();
        ASSERT_GT(requests.size(), before) << Narrow(c.address);
        EXPECT_NE(std::string::npos, requests.back().find(std::string("\"scheme\": \"") + c.lastScheme + "\""))
            << requests.back();
        ::DeleteFileW(destination_.c_str());
    }
}

namespace {

// Whether some file below `folder` starts with `lead`.
bool AnyFileStartsWith(const std::wstring& folder, const std::string& lead) {
    WIN32_FIND_DATAW found{};
    const HANDLE search = ::FindFirstFileW((folder + L"\\*").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return false;
    bool any = false;
    do {
        const std::wstring name = found.cFileName;
        if (name == L"." || name == L"..") continue;
        const std::wstring path = folder + L"\\" + name;
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
            any = AnyFileStartsWith(path, lead);
        } else if (found.nFileSizeHigh != 0 || found.nFileSizeLow >= lead.size()) {
            std::ifstream in(path.c_str(), std::ios::binary);
            std::string start(lead.size(), '\0');
            any = in.read(&start[0], static_cast<std::streamsize>(start.size())) && start == lead;
        }
    } while (!any && ::FindNextFileW(search, &found));
    ::FindClose(search);
    return any;
}

}  // namespace

// Nothing of a download goes into the platform's web cache (it would hold the package a second time,
// and keep it after the run): after a download of a file of its own, no file of the user's local
// application data (the cache is its Microsoft\Windows\INetCache) starts as that file does.
TEST_F(DownloaderTest, NothingOfTheDownloadStaysInTheWebCache) {
    std::string body(300000, '\0');
    for (size_t i = 0; i < body.size(); ++i) body[i] = static_cast<char>(i * 7919 % 253);
    // A start of its own in every run: the cache outlives a run, and a copy an earlier build left
    // there must not count.
    LARGE_INTEGER now{};
    ::QueryPerformanceCounter(&now);
    const std::string stamp = std::to_string(now.QuadPart) + "-" + std::to_string(::GetCurrentProcessId());
    body.replace(0, stamp.size(), stamp);
    const std::wstring name = token_ + L".bin";
    {
        std::ofstream out((OnDriveZ(CORVANE_SITE_ROOT) + L"\\" + name).c_str(), std::ios::binary);
        out.write(body.data(), static_cast<std::streamsize>(body.size()));
    }
    CDownloader downloader(prompts_.Question());
    EXPECT_EQ(L"", Download(downloader, Address(L"/" + name), destination_));
    ASSERT_TRUE(ReadBytes(destination_) == body);
    ::DeleteFileW(destination_.c_str());

    wchar_t local[MAX_PATH] = {};
    ASSERT_NE(0u, ::GetEnvironmentVariableW(L"LOCALAPPDATA", local, MAX_PATH));
    const std::wstring cache = std::wstring(local) + L"\\Microsoft\\Windows\\INetCache";
    ASSERT_TRUE(FileExists(cache)) << Narrow(cache);
    EXPECT_FALSE(AnyFileStartsWith(local, body.substr(0, 4096))) << "below " << Narrow(local);
}

// An answer refused at its first bytes (a web page, data that is no package, an error status, each
// with a 64 MiB body) ends the download at once: what the platform may still read of the body to
// keep the connection does not hold the transfer (under Wine that reading went on for 11 s).
TEST_F(DownloaderTest, RefusedAnswerWithALongBodyEndsTheDownloadAtOnce) {
    const struct {
        const wchar_t* path;
        const wchar_t* message;
    } cases[] = {
        {L"/t/size=67108864,type=text%2Fhtml/package.msi", L"Not the expected content"},
        {L"/t/size=67108864,plain/package.msi", L"Not the expected content"},
        {L"/t/status=404,size=67108864/package.msi", L"Invalid status code"},
    };
    for (const auto& c : cases) {
        CDownloader downloader(prompts_.Question());
        const auto started = steady_clock::now();
        downloader.Start(Address(c.path), destination_, ExpectedContent::CompoundFile);
        const std::wstring message = FailureText(downloader);
        EXPECT_EQ(c.message, message) << Narrow(c.path);
        EXPECT_LT(steady_clock::now() - started, 2s) << Narrow(c.path);
        ::DeleteFileW(destination_.c_str());
    }
}

// Sizes beyond 32 bits (run apart, as test_downloader_large: it moves 4.5 GB): a generated body of
// 4.5 GiB, cut once beyond 4 GiB, comes whole, the rest asked for from the right byte, with the
// counts right while it runs and at its end.
class LargeDownload : public DownloaderTest {};

TEST_F(LargeDownload, BodyBeyondFourGigabytesCutBeyondFourGigabytesComesWhole) {
    constexpr long long kSize = 4831838208;  // 4.5 GiB
    constexpr long long kCut = 4400000000;
    const std::wstring path = L"/t/size=4831838208,drop=4400000000,once/big.msi";
    CDownloader downloader(prompts_.Question());
    downloader.Start(Address(path), destination_);
    // The counts as the page reads them, seen beyond 2 and 4 GiB.
    std::vector<long long> seen;
    for (const auto deadline = steady_clock::now() + 400s; downloader.IsRunning() && steady_clock::now() < deadline;) {
        std::this_thread::sleep_for(100ms);
        const long long downloaded = downloader.GetDownloadedBytes();
        if (downloaded > 0) {
            EXPECT_EQ(kSize, downloader.GetTotalBytes());
            if (!seen.empty()) {
                EXPECT_GE(downloaded, seen.back()) << "the count never goes back: the cut was resumed";
            }
            seen.push_back(downloaded);
        }
    }
    Finish(downloader, 10s);
    EXPECT_EQ(kSize, downloader.GetTotalBytes());
    EXPECT_EQ(kSize, downloader.GetDownloadedBytes());
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](long long n) { return n > (1LL << 31) && n < (1LL << 32); }));
    EXPECT_TRUE(std::any_of(seen.begin(), seen.end(), [](long long n) { return n > (1LL << 32); }));

    WIN32_FILE_ATTRIBUTE_DATA attributes{};
    ASSERT_TRUE(::GetFileAttributesExW(destination_.c_str(), GetFileExInfoStandard, &attributes));
    EXPECT_EQ(kSize, (static_cast<long long>(attributes.nFileSizeHigh) << 32) | attributes.nFileSizeLow);
    // The site's body: the signature, then byte i is i modulo 251. Looked at around each boundary.
    std::ifstream in(destination_.c_str(), std::ios::binary);
    for (const long long at : {8LL, (1LL << 31) - 8, (1LL << 32) - 8, kCut - 8, kSize - 16}) {
        char bytes[16] = {};
        in.seekg(at);
        in.read(bytes, sizeof(bytes));
        ASSERT_TRUE(in) << at;
        for (int i = 0; i < 16; ++i) EXPECT_EQ(static_cast<char>((at + i) % 251), bytes[i]) << at + i;
    }
    const auto requests = LoggedRequests(path);
    ASSERT_EQ(2u, requests.size());
    EXPECT_EQ("bytes=4400000000-", Header(requests[1], "Range"));
    EXPECT_EQ(kSize, BytesSent(path));
}
