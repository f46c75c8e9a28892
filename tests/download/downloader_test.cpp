// The downloader against the local test site (tests/site), under Wine's WinINet; where Wine cannot
// show a situation, one service operation is replaced (fake_services.h).
#include "download/downloader.h"

#include "download/fake_services.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "lib/i18n/catalog.h"
#include "platform/installer_exception.h"

#include "lib/process_handles.h"
#include "lib/wine_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <thread>
#include <vector>

using libminiinstaller::CDownloader;
using libminiinstaller::CException;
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

class CatalogEnvironment : public testing::Environment {
public:
    void SetUp() override {
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(ReadBytes(OnDriveZ(CORVANE_CATALOG_FILE))));
    }
};
const auto* const kCatalog = testing::AddGlobalTestEnvironment(new CatalogEnvironment);

class FakeOwner : public libminiinstaller::IRetryPromptOwner {
public:
    std::wstring GetCaption() override { return L"Corvane Studio 9 Setup"; }
    HWND GetSheetWindow() override { return reinterpret_cast<HWND>(0x5150); }
};

// WinINet under Wine cannot reposition a new response, so there the download always starts over.
// A platform that can (by reading forward, as this one does) lets the file simply continue.
class ForwardPositioningInternet : public ForwardingInternet {
public:
    DWORD SetResponsePosition(HINTERNET request, LONG position) override {
        positions.push_back(position);
        std::vector<char> skip(64 * 1024);
        LONG skipped = 0;
        while (skipped < position) {
            DWORD read = 0;
            const DWORD want = static_cast<DWORD>(std::min<LONG>(position - skipped, static_cast<LONG>(skip.size())));
            if (!Real().ReadResponse(request, skip.data(), want, &read) || read == 0) return INVALID_SET_FILE_POINTER;
            skipped += static_cast<LONG>(read);
        }
        return static_cast<DWORD>(position);
    }
    std::vector<LONG> positions;
};

// Wine's WinINet, which starts a broken download over, or (`continues`) a platform that continues it.
struct ResumingPlatform {
    explicit ResumingPlatform(bool continues) {
        if (continues) guard.emplace(internet);
    }
    ForwardPositioningInternet internet;
    std::optional<ReplaceServiceForTesting<platform::IInternet>> guard;
};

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
        if (!prompts_.Expected()) {
            for (const auto& shown : prompts_.ShownSoFar())
                ADD_FAILURE() << "unexpected retry prompt (answered Cancel): " << Narrow(shown.text);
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

    // Runs a download to its end: the CException it ended with, or nothing.
    static std::optional<CException> Failure(CDownloader& downloader, const std::wstring& address,
                                             const std::wstring& destination) {
        downloader.Start(address, destination);
        try {
            Finish(downloader);
        } catch (const CException& e) {
            return e;
        }
        return std::nullopt;
    }

    // The same: the message of the CException it ended with, or "" on success.
    static std::wstring Download(CDownloader& downloader, const std::wstring& address,
                                 const std::wstring& destination) {
        const auto failure = Failure(downloader, address, destination);
        return failure ? failure->message() : L"";
    }

    static void WaitForBytes(const CDownloader& downloader) {
        const auto deadline = steady_clock::now() + 30s;
        while (downloader.GetDownloadedBytes() == 0 && downloader.IsRunning() && steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    std::wstring token_;
    std::wstring destination_;
    std::string expected_;
    // Every test answers the retry prompt through this; one that meets a prompt it did not announce
    // with Answer gets Cancel, which ends the download, and fails.
    ScriptedMessageBox prompts_;
    ReplaceServiceForTesting<platform::IMessageBox> promptsGuard_{prompts_};
};

}  // namespace

TEST(HeaderNumber, ReadsDecimalAndHexadecimalUpToTheFirstStrayCharacter) {
    const struct {
        const wchar_t* text;
        long value;
    } cases[] = {
        {L"200", 200}, {L"1000003", 1000003}, {L"0x1F", 31}, {L"0X1f", 31}, {L"#10", 16},
        {L"12 bytes", 12}, {L"", 0}, {L"abc", 0}, {L"-5", -5},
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
        CDownloader downloader;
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
    CDownloader downloader;
    EXPECT_EQ(L"", Download(downloader, Address(kDataPath), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    EXPECT_EQ(static_cast<int32_t>(expected_.size()), downloader.GetTotalBytes());
    EXPECT_EQ(static_cast<int32_t>(expected_.size()), downloader.GetDownloadedBytes());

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
        CDownloader downloader;
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(path);
        const std::string now = ReadBytes(destination_);
        EXPECT_EQ(expected_.size(), now.size()) << Narrow(path);
        EXPECT_TRUE(now == expected_) << Narrow(path);
    }
}

TEST_F(DownloaderTest, HttpsAddressesUseTheSecurePort) {
    CDownloader downloader;
    EXPECT_EQ(L"", Download(downloader, Address(kDataPath, L"https://download.corvane.example"), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    const auto requests = LoggedRequests();
    ASSERT_EQ(1u, requests.size());
    EXPECT_NE(std::string::npos, requests[0].find("\"scheme\": \"https\"")) << requests[0];
    EXPECT_NE(std::string::npos, requests[0].find("{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}")) << requests[0];
}

TEST_F(DownloaderTest, RedirectsAreFollowedToTheFinalResponse) {
    for (const wchar_t* path : {L"/t/redirect=1/data.bin", L"/t/redirect=4/data.bin"}) {
        CDownloader downloader;
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(path);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(path);
    }
    for (const auto& request : LoggedRequests())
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
        CDownloader downloader;
        const auto failure = Failure(downloader, Address(c.path), destination_);
        ASSERT_TRUE(failure) << Narrow(c.path);
        EXPECT_EQ(c.message, failure->message()) << Narrow(c.path);
        EXPECT_EQ(c.code, failure->systemCode()) << Narrow(c.path);
        EXPECT_FALSE(FileExists(destination_)) << Narrow(c.path);
        EXPECT_FALSE(downloader.IsRunning());
    }
}

TEST_F(DownloaderTest, DownloadsOneAfterAnotherLeaveNoHandleBehind) {
    const auto round = [this] {
        CDownloader downloader;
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
    CDownloader downloader;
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
        CDownloader downloader;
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
        CDownloader downloader;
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
        CDownloader downloader;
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
        CDownloader downloader;
        const auto failure = Failure(downloader, Address(kDataPath), destination_);
        ASSERT_TRUE(failure) << Narrow(c.message);
        EXPECT_EQ(c.message, failure->message());
        EXPECT_EQ(c.writeError, failure->systemCode()) << Narrow(c.message);
    }
}

TEST_F(DownloaderTest, FullDiskFailsTheWrite) {
    const std::wstring onSmallDisk = OnDriveZ(CORVANE_SMALL_DISK) + L"\\data.bin";
    CDownloader downloader;
    const auto failure = Failure(downloader, Address(kDataPath), onSmallDisk);
    ASSERT_TRUE(failure);
    if (failure->message() == L"Save file") {
        EXPECT_TRUE(failure->systemCode().has_value()) << "the failed write's code";
    } else {
        EXPECT_EQ(L"Insufficient disk space", failure->message());
    }
    ::DeleteFileW(onSmallDisk.c_str());
}

// The connection ends after half of the data, once: the download continues or starts over on a new
// response by itself, without asking the user, and the file ends up whole either way.
TEST_F(DownloaderTest, PrematureEndResumesByItselfAndGivesTheWholeFile) {
    for (const wchar_t* path : {L"/t/drop=500000,once/data.bin", L"/t/drop=500000,once,norange/data.bin"}) {
        CDownloader downloader;
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(path);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(path);
        EXPECT_EQ(static_cast<int32_t>(expected_.size()), downloader.GetDownloadedBytes()) << Narrow(path);
    }
    EXPECT_EQ(4u, LoggedRequests().size()) << "each broken transfer is requested once more";
}

TEST_F(DownloaderTest, PrematureEndContinuesTheFileWhereThePlatformCanReposition) {
    ForwardPositioningInternet internet;
    ReplaceServiceForTesting<platform::IInternet> guard(internet);
    CDownloader downloader;
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/drop=500000,once/data.bin"), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    ASSERT_EQ(1u, internet.positions.size()) << "continued, not started over (which asks for 0)";
    EXPECT_GT(internet.positions[0], 0);
    EXPECT_LE(internet.positions[0], 500000);
}

// Resuming by itself stops where it gets nowhere, whether the platform continues the file or starts
// it over: a server that cuts every response at the same point gets three resumes, then the user is
// asked; Retry tries once more and asks again while the cut stays where it was.
TEST_F(DownloaderTest, CutsThatBringNothingNewGoToThePromptAfterThreeResumes) {
    for (const bool continues : {false, true}) {
        const std::wstring path =
            continues ? L"/t/drop=100000,fixed/data.bin" : L"/t/drop=100000,fixed,norange/data.bin";
        const ResumingPlatform resuming(continues);
        ScriptedMessageBox prompts;
        prompts.Answer({IDRETRY, IDCANCEL});
        ReplaceServiceForTesting<platform::IMessageBox> promptsGuard(prompts);
        CDownloader downloader;
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(Finish(downloader, 20s), CDownloader::CUserCancelledException) << Narrow(path);
        EXPECT_EQ(2u, prompts.ShownSoFar().size()) << Narrow(path);
        EXPECT_EQ(5u, LoggedRequests(path).size()) << Narrow(path) << ": the first, three resumes, the Retry";
        EXPECT_LE(downloader.GetDownloadedBytes(), 100000) << Narrow(path);
    }
}

// Resumes that each bring something new go on without asking, however many there are.
TEST_F(DownloaderTest, ResumesThatEachBringNewBytesGoOnWithoutAsking) {
    for (const bool continues : {false, true}) {
        // The k-th request of an address is cut after k times 200000 bytes: five cuts, then the whole file.
        const std::wstring path = continues ? L"/t/drop=200000,grow/data.bin" : L"/t/drop=200000,grow,norange/data.bin";
        const ResumingPlatform resuming(continues);
        CDownloader downloader;
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << Narrow(path);
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << Narrow(path);
        EXPECT_EQ(6u, LoggedRequests(path).size()) << Narrow(path);
    }
}

// The connection is reset while the downloader waits for data: the read fails, the user is asked,
// and Retry gets the whole file.
TEST_F(DownloaderTest, ReadFailureAsksTheUserAndRetryGetsTheWholeFile) {
    prompts_.Answer({IDRETRY});
    CDownloader downloader;
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/stall=500000,wait=1,once/data.bin"), destination_));
    EXPECT_EQ(1u, prompts_.ShownSoFar().size());
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
}

// After the data broke off the server is gone: every reconnection fails, so the user is asked;
// Retry asks again while it still fails, Cancel ends the download.
TEST_F(DownloaderTest, RetryPromptWhileTheServerIsGoneUntilTheUserCancels) {
    for (const wchar_t* path : {L"/t/drop=500000,gone/data.bin", L"/t/stall=500000,wait=1,gone/data.bin"}) {
        ScriptedMessageBox prompts;
        prompts.Answer({IDRETRY, IDCANCEL});
        ReplaceServiceForTesting<platform::IMessageBox> guard(prompts);
        FakeOwner owner;
        CDownloader downloader(&owner);
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(Finish(downloader), CDownloader::CUserCancelledException) << Narrow(path);
        const auto shown = prompts.ShownSoFar();
        ASSERT_EQ(2u, shown.size()) << Narrow(path);
        for (const auto& box : shown) {
            EXPECT_EQ(0u, box.text.find(L"The Corvane installer could not complete the download.\nCheck your Internet"));
            EXPECT_EQ(L"Corvane Studio 9 Setup", box.caption);
            EXPECT_EQ(owner.GetSheetWindow(), box.owner);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR | MB_RETRYCANCEL), box.style);
            EXPECT_EQ(0, box.language);
        }
        EXPECT_FALSE(downloader.IsRunning());
    }
}

// A prompt that cannot be shown (its owner window is gone, the box answers 0) is no Retry: the
// download ends as if Cancel had been chosen, instead of retrying against a server that is gone for as
// long as the process lives.
TEST_F(DownloaderTest, PromptThatCannotBeShownEndsTheDownload) {
    prompts_.Answer({0});
    CDownloader downloader;
    downloader.Start(Address(L"/t/drop=100000,gone/data.bin"), destination_);
    EXPECT_THROW(Finish(downloader, 20s), CDownloader::CUserCancelledException);
    EXPECT_EQ(1u, prompts_.ShownSoFar().size());
}

// A download that is being stopped asks nobody: the failure that follows the stop ends it at once.
TEST_F(DownloaderTest, StoppedDownloadDoesNotAsk) {
    CDownloader downloader;
    downloader.Start(Address(L"/t/stall=100000,wait=2,gone/data.bin"), destination_);
    WaitForBytes(downloader);
    std::this_thread::sleep_for(300ms);
    downloader.RequestCancel();  // while the read waits for data that never comes
    try {
        Finish(downloader, 20s);
    } catch (const CDownloader::CUserCancelledException&) {
        // The read failed after the stop: the stop's own outcome.
    }
    EXPECT_EQ(0u, prompts_.ShownSoFar().size());
}

TEST_F(DownloaderTest, PromptWithoutOwnerHasNoCaptionAndNoParent) {
    prompts_.Answer({IDCANCEL});
    CDownloader downloader;
    downloader.Start(Address(L"/t/drop=100000,gone/data.bin"), destination_);
    EXPECT_THROW(Finish(downloader), CDownloader::CUserCancelledException);
    const auto shown = prompts_.ShownSoFar();
    ASSERT_EQ(1u, shown.size());
    EXPECT_EQ(L"", shown[0].caption);
    EXPECT_EQ(nullptr, shown[0].owner);
}

TEST_F(DownloaderTest, CancelEndsTheTransferWithoutErrorAndLeavesThePartialFile) {
    CDownloader downloader;
    downloader.Start(Address(L"/t/slow=20/data.bin"), destination_);
    WaitForBytes(downloader);
    ASSERT_TRUE(downloader.IsRunning());
    downloader.RequestCancel();
    EXPECT_NO_THROW(Finish(downloader));
    const std::string partial = ReadBytes(destination_);
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), expected_.size());
    EXPECT_EQ(static_cast<int32_t>(partial.size()), downloader.GetDownloadedBytes());
    EXPECT_TRUE(expected_.compare(0, partial.size(), partial) == 0);
}

// A line that trickles 16 KB a second: the count moves with what arrives, and a cancellation ends
// the transfer at once rather than after a whole buffer has come.
TEST_F(DownloaderTest, SlowLineShowsProgressEverySecondAndCancelsAtOnce) {
    CDownloader downloader;
    const auto started = steady_clock::now();
    downloader.Start(Address(L"/t/rate=16384/data.bin"), destination_);
    auto lastChange = started;
    auto longestWait = steady_clock::duration::zero();  // without a change of the count
    int changes = 0;
    int32_t count = 0;
    while (steady_clock::now() - started < 4s && downloader.IsRunning()) {
        std::this_thread::sleep_for(10ms);
        const auto now = steady_clock::now();
        const int32_t seen = downloader.GetDownloadedBytes();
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
    EXPECT_EQ(static_cast<int32_t>(partial.size()), downloader.GetDownloadedBytes());
    EXPECT_TRUE(expected_.compare(0, partial.size(), partial) == 0);
}

TEST_F(DownloaderTest, StartWhileRunningStopsTheEarlierTransferFirst) {
    CDownloader downloader;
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
