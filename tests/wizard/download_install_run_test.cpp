// The download-then-install run with scripted work: what the page is told to show, where the wizard
// is sent at each outcome, what the installation is given, and what the run leaves behind.
#include "wizard/download_install_run.h"

#include "download/downloader.h"
#include "install/msi_exception.h"
#include "lib/i18n/catalog.h"
#include "platform/installer_exception.h"
#include "wizard/recording_wizard.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>

namespace {

using libminiinstaller::CDownloadInstallRun;
using libminiinstaller::CException;
using libminiinstaller::DownloadStatus;
using libminiinstaller::InstallChoice;
using libminiinstaller::MsiException;
using libminiinstaller::PackageSource;
using wizard_test::Events;
using wizard_test::FixedLooks;
using wizard_test::RecordingNavigation;

std::wstring Bytes(const DownloadStatus& status) {
    return std::to_wstring(status.downloaded) + L"/" + std::to_wstring(status.total);
}

// How a piece of scripted work goes: it runs for `looks` looks at IsRunning, then ends with `failure`
// (none: success). Held by the test, so that it outlives the work the run owns.
struct Script {
    int looks = 0;
    std::exception_ptr failure;
    std::exception_ptr startFailure;
};

Script Runs(int looks, std::exception_ptr failure = nullptr) {
    Script script;
    script.looks = looks;
    script.failure = std::move(failure);
    return script;
}

class ScriptedDownload : public libminiinstaller::IPackageDownload {
public:
    ScriptedDownload(Script& script, Events& events) : script_(script), events_(events) {}

    // What Status tells while the download runs, and once it has ended.
    static constexpr DownloadStatus kRunning{1024, 4096, false};
    static constexpr DownloadStatus kFinished{4096, 4096, false};

    void Start(const std::wstring& address, const std::wstring& path) override {
        events_.push_back(L"download " + address + L" to " + path);
        if (script_.startFailure) std::rethrow_exception(script_.startFailure);
    }
    // A cancelled download takes one more look to stop.
    void RequestCancel() override {
        events_.push_back(L"download cancel");
        script_.looks = std::min(script_.looks, 1);
    }
    bool IsRunning() const override {
        ended_ = ended_ || script_.looks == 0;
        if (ended_) return false;
        --script_.looks;
        return true;
    }
    void Wait() override {
        if (script_.failure) std::rethrow_exception(script_.failure);
    }
    void Stop() override {
        events_.push_back(L"download stop");
        script_.looks = 0;
    }
    DownloadStatus Status() const override { return ended_ ? kFinished : kRunning; }

private:
    Script& script_;
    Events& events_;
    mutable bool ended_ = false;
};

class ScriptedInstallation : public libminiinstaller::IPackageInstallation {
public:
    static constexpr DWORD kDialogThread = 4242;

    // After Wait: the product was installed (false: the user cancelled in the package's dialogs).
    ScriptedInstallation(Script& script, bool installs, Events& events)
        : script_(script), installs_(installs), events_(events) {}

    void Start(const std::wstring& packagePath, const std::wstring& productName, HWND owner,
               const InstallChoice& choice) override {
        events_.push_back(L"install " + packagePath + L" of " + productName + L" into " + choice.folder +
                          (choice.changed ? L" changed" : L" default") +
                          (choice.registered ? L" registered" : L" unregistered") +
                          (owner == RecordingNavigation::kSheet ? L" over the sheet" : L" over another window"));
        if (script_.startFailure) std::rethrow_exception(script_.startFailure);
    }
    // Has no effect: the user cancels in the package's own dialogs.
    void RequestCancel() override { events_.push_back(L"installation cancel"); }
    bool IsRunning() const override {
        if (script_.looks == 0) return false;
        --script_.looks;
        return true;
    }
    void Wait() override {
        if (script_.failure) std::rethrow_exception(script_.failure);
    }
    bool Installed() const override { return installs_; }
    DWORD GetDialogThread() const override { return kDialogThread; }

private:
    Script& script_;
    bool installs_;
    Events& events_;
};

class FixedValues : public libminiinstaller::IWizardValues {
public:
    InstallChoice choice{L"C:\\Tools\\Motion Studio 9\\", true, false};
    PackageSource package{L"", L"https://downloads.test/motion_studio_en_9.msi"};
    std::exception_ptr packageFailure;

    InstallChoice GetInstallChoice() const override { return choice; }
    void SetInstallDir(const std::wstring&) override { wizard_test::Unexpected<int>("SetInstallDir"); }
    const PackageSource& GetPackage() override {
        if (packageFailure) std::rethrow_exception(packageFailure);
        return package;
    }
};

// What the page is told, as events.
class RecordingView : public libminiinstaller::IDownloadInstallView {
public:
    explicit RecordingView(Events& events) : events_(events) {}

    void StartTicks() override { events_.push_back(L"ticks start"); }
    void StopTicks() override { events_.push_back(L"ticks stop"); }
    void ShowDownloading(const DownloadStatus& status) override { events_.push_back(L"downloading " + Bytes(status)); }
    void ShowDownloadStopped() override { events_.push_back(L"download stopped"); }
    void ShowDownloaded(const DownloadStatus& status) override { events_.push_back(L"downloaded " + Bytes(status)); }
    void ShowInstalling(DWORD dialogThread) override {
        events_.push_back(L"installing, dialogs on " + std::to_wstring(dialogThread));
    }
    void ShowEnded() override { events_.push_back(L"ended"); }
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override {
        events_.push_back(L"box " + caption + L" | " + text);
    }

private:
    Events& events_;
};

class DownloadInstallRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        libi18nlite::InstallCatalog(
            {{L"ReduRozidazad.MsiInstallErrorText", L"{PRODUCT} could not be installed: [{DETAILS}]"}});
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        packageFile_ = std::filesystem::temp_directory_path() /
                       (std::string("run-") + test->name() + "-motion_studio_en_9.msi");
        values_.package.path = packageFile_.wstring();
    }
    void TearDown() override {
        run_.reset();
        std::error_code ignored;
        std::filesystem::remove(packageFile_, ignored);
        libi18nlite::InstallCatalog({});
    }

    // The run of a test that runs several: the last one goes, with its events, before the next
    // scripts are set.
    void Forget() {
        run_.reset();
        events_.clear();
    }

    CDownloadInstallRun& MakeRun(bool installs = true) {
        run_ = std::make_unique<CDownloadInstallRun>(
            looks_, navigation_, values_, view_, std::make_unique<ScriptedDownload>(download_, events_),
            std::make_unique<ScriptedInstallation>(installation_, installs, events_));
        return *run_;
    }

    // Takes the package and starts the download; the events of the start are left out.
    CDownloadInstallRun& Started(bool installs = true) {
        CDownloadInstallRun& run = MakeRun(installs);
        run.TakePackage();
        run.StartDownload();
        EXPECT_EQ(StartEvents(), events_);
        events_.clear();
        return run;
    }

    Events StartEvents() const {
        return {L"download " + values_.package.address + L" to " + values_.package.path, L"ticks start"};
    }

    // Ticks until the run asks for no more (at most `limit` ticks).
    void TickToTheEnd(CDownloadInstallRun& run, int limit = 20) {
        for (int tick = 0; tick < limit && !TicksStopped(); ++tick) run.Tick();
        EXPECT_TRUE(TicksStopped()) << "the run never stopped its ticks";
    }

    bool TicksStopped() const {
        for (auto event = events_.rbegin(); event != events_.rend(); ++event) {
            if (*event == L"ticks stop") return true;
            if (*event == L"ticks start") return false;
        }
        return false;
    }

    Events events_;
    Script download_;
    Script installation_;
    FixedLooks looks_;
    RecordingNavigation navigation_{events_};
    FixedValues values_;
    RecordingView view_{events_};
    std::filesystem::path packageFile_;
    std::unique_ptr<CDownloadInstallRun> run_;
};

TEST_F(DownloadInstallRunTest, DownloadThenInstallationThenTheWizardCloses) {
    download_.looks = 2;
    installation_.looks = 1;
    CDownloadInstallRun& run = Started();
    TickToTheEnd(run);
    // The last tick of each phase has no progress to show; the product installed, the wizard ends.
    const Events expected{
        L"downloading 1024/4096",
        L"downloading 1024/4096",
        L"download stopped",
        L"downloaded 4096/4096",
        L"ticks start",
        L"install " + values_.package.path + L" of Corvane Motion Studio 9 into C:\\Tools\\Motion Studio 9\\ changed "
            L"unregistered over the sheet",
        L"installing, dialogs on 4242",
        L"ticks stop",
        L"close sheet",
    };
    EXPECT_EQ(expected, events_);
}

TEST_F(DownloadInstallRunTest, EndOfTheDownload) {
    const struct {
        const char* name;
        std::exception_ptr failure;
        Events expected;
    } cases[] = {
        {"failure: the error page", std::make_exception_ptr(CException(L"Internet connect", 12002)),
         {L"download stopped", L"ticks stop", L"error page 1"}},
        {"not the expected content: the error page", std::make_exception_ptr(CException(L"Not the expected content")),
         {L"download stopped", L"ticks stop", L"error page 1"}},
        // Cancel in the retry prompt is no error: no error page, no box.
        {"cancel at the retry prompt: the interrupt page",
         std::make_exception_ptr(libminiinstaller::CDownloader::CUserCancelledException()),
         {L"download stopped", L"ticks stop", L"interrupt page"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        download_ = Runs(1, c.failure);
        installation_ = Runs(1);
        CDownloadInstallRun& run = Started();
        TickToTheEnd(run);
        Events expected{L"downloading 1024/4096"};
        expected.insert(expected.end(), c.expected.begin(), c.expected.end());
        EXPECT_EQ(expected, events_) << "no installation may start";
    }
}

TEST_F(DownloadInstallRunTest, EndOfTheInstallation) {
    const std::wstring box = L"box Corvane Motion Studio 9 Setup | Corvane Motion Studio 9 could not be installed: ";
    const struct {
        const char* name;
        bool installs;
        std::exception_ptr failure;
        bool sheetVisible;
        Events expected;
    } cases[] = {
        {"installed, the sheet hidden by the package", true, nullptr, false, {L"close sheet"}},
        {"installed, the sheet still shown", true, nullptr, true, {L"close sheet"}},
        {"cancelled in the package's dialogs", false, nullptr, true, {L"ended", L"interrupt page"}},
        {"cancelled in the package's dialogs, the sheet hidden", false, nullptr, false, {L"ended", L"close sheet"}},
        {"failed", true, std::make_exception_ptr(MsiException(1603, L"Install product")), true,
         {L"exit link error_1603 | Install product: ", box + L"[Install product:", L"interrupt page"}},
        {"failed, the sheet hidden", true, std::make_exception_ptr(CException(L"Package signer")), false,
         {box + L"[Package signer]", L"close sheet"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Forget();
        download_ = Runs(0);
        installation_ = Runs(1, c.failure);
        navigation_.sheetVisible = c.sheetVisible;
        CDownloadInstallRun& run = Started(c.installs);
        TickToTheEnd(run);
        // After the last stop of the ticks; the texts of an installer failure are the system's and
        // are compared up to their start.
        const auto end = std::find(events_.rbegin(), events_.rend(), L"ticks stop");
        ASSERT_NE(events_.rend(), end);
        Events tail(end.base(), events_.end());
        ASSERT_EQ(c.expected.size(), tail.size()) << testing::PrintToString(tail);
        for (std::size_t i = 0; i < tail.size(); ++i) {
            EXPECT_EQ(0u, tail[i].rfind(c.expected[i], 0)) << tail[i];
        }
    }
}

TEST_F(DownloadInstallRunTest, CancelDuringTheDownloadEndsOnTheInterruptPageWhateverTheDownloadsOutcome) {
    // Had its outcome been collected, this failure would lead to the error page.
    download_ = Runs(5, std::make_exception_ptr(CException(L"Internet read file", 12031)));
    CDownloadInstallRun& run = Started();
    run.Tick();
    run.Cancel();
    TickToTheEnd(run);
    const Events expected{
        L"downloading 1024/4096", L"download cancel", L"downloading 1024/4096", L"download stopped",
        L"ticks stop",           L"ended",           L"interrupt page",
    };
    EXPECT_EQ(expected, events_);
}

TEST_F(DownloadInstallRunTest, CancelDuringTheInstallationLetsItRunToItsOwnEnd) {
    installation_ = Runs(3);
    CDownloadInstallRun& run = Started();
    run.Tick();  // the download has ended: the installation starts
    run.Tick();
    run.Cancel();
    events_.clear();
    TickToTheEnd(run);
    const Events expected{L"installing, dialogs on 4242", L"installing, dialogs on 4242", L"ticks stop", L"close sheet"};
    EXPECT_EQ(expected, events_);
}

TEST_F(DownloadInstallRunTest, GoingAwayStopsTheDownloadAndDeletesThePackageFile) {
    download_.looks = 100;
    CDownloadInstallRun& run = Started();
    run.Tick();
    std::ofstream(packageFile_) << "part of a package";
    ASSERT_TRUE(std::filesystem::exists(packageFile_));
    events_.clear();
    run_.reset();
    EXPECT_EQ((Events{L"download cancel", L"download stop"}), events_);
    EXPECT_FALSE(std::filesystem::exists(packageFile_));
}

TEST_F(DownloadInstallRunTest, GoingAwayWaitsForTheInstallation) {
    installation_.looks = 30;
    CDownloadInstallRun& run = Started();
    run.Tick();  // the installation starts
    run_.reset();
    EXPECT_EQ(0, installation_.looks) << "the run went while the installation was still running";
}

TEST_F(DownloadInstallRunTest, WithoutAPackageNothingStartsAndNothingIsDeleted) {
    values_.packageFailure = std::make_exception_ptr(std::runtime_error("Failed to create temporary folder"));
    std::ofstream(packageFile_) << "someone else's file";
    CDownloadInstallRun& run = MakeRun();
    EXPECT_THROW(run.TakePackage(), std::runtime_error);
    run_.reset();
    EXPECT_EQ((Events{L"download cancel", L"download stop"}), events_);
    EXPECT_TRUE(std::filesystem::exists(packageFile_));
}

TEST_F(DownloadInstallRunTest, ADownloadThatCannotStartIsReportedOnTheErrorPage) {
    download_.startFailure = std::make_exception_ptr(CException(L"Create thread", ERROR_NOT_ENOUGH_MEMORY));
    CDownloadInstallRun& run = MakeRun();
    run.TakePackage();
    std::exception_ptr failure;
    try {
        run.StartDownload();
    } catch (...) {
        failure = std::current_exception();
    }
    ASSERT_TRUE(failure);
    run.ReportFailure(failure);
    const Events expected{StartEvents()[0], L"ticks stop", L"error page 1"};
    EXPECT_EQ(expected, events_);
}

}  // namespace
