// The downloader against the local test site (tests/site), under Wine's WinINet.
#include "download/downloader.h"

#include "lib/cpsutils/include/installer_exception.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "lib/i18n/catalog.h"

#include "lib/wine_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

using libminiinstaller::CDownloader;
using libminiinstaller::CException;
using namespace std::chrono_literals;

namespace {

std::string ReadBytes(const std::wstring& path) {
    std::ifstream in(path.c_str(), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool FileExists(const std::wstring& path) { return ::GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }

const std::wstring kSite = L"http://download.corvane.example";
const std::wstring kDataPath = L"/data.bin";

class CatalogEnvironment : public testing::Environment {
public:
    void SetUp() override {
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(ReadBytes(OnDriveZ(CORVANE_CATALOG_FILE))));
    }
};
const auto* const kCatalog = testing::AddGlobalTestEnvironment(new CatalogEnvironment);

// Collects the retry prompts a download shows and answers them from a script.
struct PromptRecorder {
    struct Shown {
        HWND owner;
        std::wstring text;
        std::wstring caption;
        UINT style;
    };
    std::vector<int> answers;  // one per prompt, in order; IDCANCEL once they run out
    std::vector<Shown> shown;

    libminiinstaller::RetryPromptFunction Function() {
        return [this](HWND owner, const std::wstring& text, const std::wstring& caption, UINT style) {
            shown.push_back({owner, text, caption, style});
            return shown.size() <= answers.size() ? answers[shown.size() - 1] : IDCANCEL;
        };
    }
};

class FakeOwner : public libminiinstaller::IRetryPromptOwner {
public:
    std::wstring GetCaption() override { return L"Corvane Studio 9 Setup"; }
    HWND GetSheetWindow() override { return reinterpret_cast<HWND>(0x5150); }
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
    void TearDown() override { ::DeleteFileW(destination_.c_str()); }

    // An address of the site whose query names this test, so that its requests can be found in the log.
    std::wstring Address(const std::wstring& path, const std::wstring& base = kSite) const {
        return base + path + L"?test=" + token_;
    }

    // The site's log lines of this test's requests.
    std::vector<std::string> LoggedRequests() const {
        std::vector<std::string> lines;
        std::ifstream log((OnDriveZ(CORVANE_SITE_STATE) + L"\\requests.log").c_str());
        const std::string needle = "test=" + std::string(token_.begin(), token_.end()) + "\"";
        for (std::string line; std::getline(log, line);)
            if (line.find(needle) != std::string::npos) lines.push_back(line);
        return lines;
    }

    // Runs a download to its end; the message of the CException it ended with, or "" on success.
    std::wstring Download(CDownloader& downloader, const std::wstring& address, const std::wstring& destination) {
        downloader.Start(address, destination);
        try {
            downloader.Wait();
        } catch (const CException& e) {
            return e.message();
        }
        return L"";
    }

    static void WaitForBytes(const CDownloader& downloader) {
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (downloader.GetDownloadedBytes() == 0 && downloader.IsRunning() && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(5ms);
    }

    std::wstring token_;
    std::wstring destination_;
    std::string expected_;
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
    ::SetLastError(ERROR_INTERNET_NAME_NOT_RESOLVED);
    const std::wstring internet = libminiinstaller::GetInternetErrorText();
    EXPECT_FALSE(internet.empty());

    ::SetLastError(ERROR_FILE_NOT_FOUND);
    const std::wstring system = libminiinstaller::GetInternetErrorText();
    EXPECT_EQ(0u, system.find(cpsutils::GetSystemErrorText(ERROR_FILE_NOT_FOUND))) << system;
    EXPECT_EQ(L'\n', system.back()) << "the line break is kept";

    ::SetLastError(0x2ABCDEF0);
    EXPECT_EQ(L"", libminiinstaller::GetInternetErrorText());
}

TEST_F(DownloaderTest, StartRejectsAddressesItCannotUseBeforeAnythingRuns) {
    const struct {
        const wchar_t* address;
        const wchar_t* message;
    } cases[] = {
        {L"not an address", L"Parse url"},
        {L"ftp://download.corvane.example/data.bin", L"Not HTTP url"},
        {L"file:///C:/data.bin", L"Not HTTP url"},
    };
    for (const auto& c : cases) {
        CDownloader downloader;
        try {
            downloader.Start(c.address, destination_);
            ADD_FAILURE() << "accepted " << c.address;
        } catch (const CException& e) {
            EXPECT_EQ(c.message, e.message()) << c.address;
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
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << path;
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << path;
    }
    for (const auto& request : LoggedRequests())
        EXPECT_NE(std::string::npos, request.find("{3F9A1C52-6D0E-4B7A-9E21-5C8D7B40A6F3}")) << request;
}

TEST_F(DownloaderTest, UnusableResponsesFailWithTheirStepAndCreateNoFile) {
    const struct {
        const wchar_t* path;
        const wchar_t* message;
    } cases[] = {
        {L"/missing.bin", L"Invalid status code"},
        {L"/t/redirect=2,status=404/data.bin", L"Invalid status code"},
        {L"/t/status=500/data.bin", L"Invalid status code"},
        {L"/t/nolength/data.bin", L"Get content size"},
        {L"/t/length0/data.bin", L"Invalid content size"},
    };
    for (const auto& c : cases) {
        CDownloader downloader;
        EXPECT_EQ(c.message, Download(downloader, Address(c.path), destination_)) << c.path;
        EXPECT_FALSE(FileExists(destination_)) << c.path;
        EXPECT_FALSE(downloader.IsRunning());
    }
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
// platform's text for it.
TEST_F(DownloaderTest, UnreachableHostFailsWithThePlatformsText) {
    const struct {
        const wchar_t* address;
        DWORD error;
    } cases[] = {
        {L"http://nowhere.corvane.invalid/data.bin", ERROR_INTERNET_NAME_NOT_RESOLVED},
        {L"http://127.0.0.2/data.bin", ERROR_INTERNET_CANNOT_CONNECT},  // nothing listens there
    };
    for (const auto& c : cases) {
        PromptRecorder prompt;
        auto guard = libminiinstaller::SetRetryPromptForTesting(prompt.Function());
        CDownloader downloader;
        const std::wstring message = Download(downloader, c.address, destination_);
        ::SetLastError(c.error);
        const std::wstring expected = libminiinstaller::GetInternetErrorText();
        EXPECT_FALSE(expected.empty());
        EXPECT_EQ(expected, message) << c.address;
        EXPECT_TRUE(prompt.shown.empty());
        EXPECT_FALSE(FileExists(destination_));
    }
}

// The connection ends after half of the data, once: the download continues or starts over on a new
// response by itself, without asking the user, and the file ends up whole either way.
TEST_F(DownloaderTest, PrematureEndResumesByItselfAndGivesTheWholeFile) {
    for (const wchar_t* path : {L"/t/drop=500000,once/data.bin", L"/t/drop=500000,once,norange/data.bin"}) {
        PromptRecorder prompt;
        auto guard = libminiinstaller::SetRetryPromptForTesting(prompt.Function());
        CDownloader downloader;
        EXPECT_EQ(L"", Download(downloader, Address(path), destination_)) << path;
        EXPECT_TRUE(ReadBytes(destination_) == expected_) << path;
        EXPECT_EQ(static_cast<int32_t>(expected_.size()), downloader.GetDownloadedBytes()) << path;
        EXPECT_TRUE(prompt.shown.empty()) << path;
    }
    EXPECT_EQ(4u, LoggedRequests().size()) << "each broken transfer is requested once more";
}

// WinINet under Wine cannot reposition a new response, so there the download always starts over.
// A platform that can (by reading forward, as this one does) lets the file simply continue.
class ForwardPositioningInternet : public libminiinstaller::CWinInetApi {
public:
    DWORD SetResponsePosition(HINTERNET request, LONG position) override {
        positions.push_back(position);
        std::vector<char> skip(64 * 1024);
        LONG skipped = 0;
        while (skipped < position) {
            DWORD read = 0;
            const DWORD want = static_cast<DWORD>(std::min<LONG>(position - skipped, static_cast<LONG>(skip.size())));
            if (!ReadResponse(request, skip.data(), want, &read) || read == 0) return INVALID_SET_FILE_POINTER;
            skipped += static_cast<LONG>(read);
        }
        return static_cast<DWORD>(position);
    }
    std::vector<LONG> positions;
};

TEST_F(DownloaderTest, PrematureEndContinuesTheFileWhereThePlatformCanReposition) {
    ForwardPositioningInternet internet;
    CDownloader downloader(nullptr, &internet);
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/drop=500000,once/data.bin"), destination_));
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
    ASSERT_EQ(1u, internet.positions.size()) << "continued, not started over (which asks for 0)";
    EXPECT_GT(internet.positions[0], 0);
    EXPECT_LE(internet.positions[0], 500000);
}

// The connection is reset while the downloader waits for data: the read fails, the user is asked,
// and Retry gets the whole file.
TEST_F(DownloaderTest, ReadFailureAsksTheUserAndRetryGetsTheWholeFile) {
    PromptRecorder prompt;
    prompt.answers = {IDRETRY};
    auto guard = libminiinstaller::SetRetryPromptForTesting(prompt.Function());
    CDownloader downloader;
    EXPECT_EQ(L"", Download(downloader, Address(L"/t/stall=500000,wait=1,once/data.bin"), destination_));
    EXPECT_EQ(1u, prompt.shown.size());
    EXPECT_TRUE(ReadBytes(destination_) == expected_);
}

// After the data broke off the server is gone: every reconnection fails, so the user is asked;
// Retry asks again while it still fails, Cancel ends the download.
TEST_F(DownloaderTest, RetryPromptWhileTheServerIsGoneUntilTheUserCancels) {
    for (const wchar_t* path : {L"/t/drop=500000,gone/data.bin", L"/t/stall=500000,wait=1,gone/data.bin"}) {
        PromptRecorder prompt;
        prompt.answers = {IDRETRY, IDCANCEL};
        auto guard = libminiinstaller::SetRetryPromptForTesting(prompt.Function());
        FakeOwner owner;
        CDownloader downloader(&owner);
        downloader.Start(Address(path), destination_);
        EXPECT_THROW(downloader.Wait(), CDownloader::CUserCancelledException) << path;
        ASSERT_EQ(2u, prompt.shown.size()) << path;
        for (const auto& shown : prompt.shown) {
            EXPECT_EQ(0u, shown.text.find(L"Corvane installer failed to download.\nCheck your Internet"));
            EXPECT_EQ(L"Corvane Studio 9 Setup", shown.caption);
            EXPECT_EQ(owner.GetSheetWindow(), shown.owner);
            EXPECT_EQ(static_cast<UINT>(MB_ICONERROR | MB_RETRYCANCEL), shown.style);
        }
        EXPECT_FALSE(downloader.IsRunning());
    }
}

TEST_F(DownloaderTest, PromptWithoutOwnerHasNoCaptionAndNoParent) {
    PromptRecorder prompt;
    auto guard = libminiinstaller::SetRetryPromptForTesting(prompt.Function());
    CDownloader downloader;
    downloader.Start(Address(L"/t/drop=100000,gone/data.bin"), destination_);
    EXPECT_THROW(downloader.Wait(), CDownloader::CUserCancelledException);
    ASSERT_EQ(1u, prompt.shown.size());
    EXPECT_EQ(L"", prompt.shown[0].caption);
    EXPECT_EQ(nullptr, prompt.shown[0].owner);
}

TEST_F(DownloaderTest, CancelEndsTheTransferWithoutErrorAndLeavesThePartialFile) {
    CDownloader downloader;
    downloader.Start(Address(L"/t/slow=20/data.bin"), destination_);
    WaitForBytes(downloader);
    ASSERT_TRUE(downloader.IsRunning());
    downloader.RequestCancel();
    EXPECT_NO_THROW(downloader.Wait());
    const std::string partial = ReadBytes(destination_);
    EXPECT_GT(partial.size(), 0u);
    EXPECT_LT(partial.size(), expected_.size());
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

TEST_F(DownloaderTest, FullDiskFailsTheWrite) {
    const std::wstring onSmallDisk = OnDriveZ(CORVANE_SMALL_DISK) + L"\\data.bin";
    CDownloader downloader;
    const std::wstring message = Download(downloader, Address(kDataPath), onSmallDisk);
    EXPECT_TRUE(message == L"Insufficient disk space" || message == L"Save file") << message;
    ::DeleteFileW(onSmallDisk.c_str());
}
