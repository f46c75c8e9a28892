#include "wizard/work_error_report.h"

#include "download/downloader.h"
#include "install/msi_exception.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "lib/i18n/catalog.h"
#include "platform/installer_exception.h"
#include "wizard/recording_wizard.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using libminiinstaller::CException;
using libminiinstaller::ErrorKind;
using libminiinstaller::MsiException;
using libminiinstaller::WorkPhase;

namespace {

using wizard_test::Events;
using wizard_test::FixedLooks;
using wizard_test::RecordingNavigation;

class RecordingRun : public libminiinstaller::IFailedRun {
public:
    RecordingRun(WorkPhase phase, Events& events) : phase_(phase), events_(events) {}
    WorkPhase GetPhase() const override { return phase_; }
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override {
        events_.push_back(L"box " + caption + L" | " + text);
    }
    void CloseOrInterrupt() override { events_.push_back(L"close or interrupt"); }

private:
    WorkPhase phase_;
    Events& events_;
};

Events Report(WorkPhase phase, std::exception_ptr failure) {
    Events events;
    const FixedLooks looks;
    RecordingNavigation navigation(events);
    RecordingRun run(phase, events);
    libminiinstaller::ReportWorkError(failure, looks, navigation, run);
    return events;
}

template <typename Failure>
Events Report(WorkPhase phase, Failure failure) {
    return Report(phase, std::make_exception_ptr(failure));
}

class WorkErrorReportTest : public ::testing::Test {
protected:
    void SetUp() override {
        libi18nlite::InstallCatalog(
            {{L"ReduRozidazad.MsiInstallErrorText", L"{PRODUCT} could not be installed: [{DETAILS}]"}});
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }
};

TEST_F(WorkErrorReportTest, DownloadFailureShowsTheErrorPageOnly) {
    EXPECT_EQ(Events{L"error page 1"},
              Report(WorkPhase::Downloading, CException(L"Internet connect: The attempt failed.")));
}

TEST_F(WorkErrorReportTest, CancelInTheRetryPromptIsNoError) {
    for (WorkPhase phase : {WorkPhase::Downloading, WorkPhase::Installing}) {
        EXPECT_EQ(Events{L"close or interrupt"},
                  Report(phase, libminiinstaller::CDownloader::CUserCancelledException()));
    }
}

TEST_F(WorkErrorReportTest, InstallationFailureShowsTheBoxThenEnds) {
    const std::wstring text1603 = cpsutils::GetSystemErrorText(1603);
    ASSERT_FALSE(text1603.empty());
    const std::wstring trimmed1603 = text1603.substr(0, text1603.find_last_not_of(L" \r\n\t") + 1);
    const Events expected{
        L"exit link error_1603 | Install product: " + text1603,
        L"box Corvane Motion Studio 9 Setup | Corvane Motion Studio 9 could not be installed: [Install product: " +
            trimmed1603 + L"]",
        L"close or interrupt"};
    EXPECT_EQ(expected, Report(WorkPhase::Installing, MsiException(1603, L"Install product")));
}

TEST_F(WorkErrorReportTest, DetailsInTheBoxLoseTheWhiteSpaceAtBothEndsOnly) {
    const struct {
        const char* name;
        std::wstring details;
        std::wstring shown;
    } cases[] = {
        {"line break and blanks at the end", L"Set internal ui\r\n  ", L"Set internal ui"},
        {"tab and blanks in front", L" \t Set external ui", L"Set external ui"},
        {"inner white space stays", L"\nCreate file:  access\tdenied \n", L"Create file:  access\tdenied"},
        {"nothing but white space", L" \r\n\t ", L""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Events events = Report(WorkPhase::Installing, CException(c.details));
        ASSERT_EQ(2u, events.size());
        EXPECT_EQ(L"box Corvane Motion Studio 9 Setup | Corvane Motion Studio 9 could not be installed: [" + c.shown +
                      L"]",
                  events[0]);
    }
}

TEST_F(WorkErrorReportTest, FailureLostOnTheWayIsReportedAsUnknown) {
    EXPECT_EQ(Events{L"error page 1"}, Report(WorkPhase::Downloading, std::exception_ptr()));
    const Events installing = Report(WorkPhase::Installing, std::exception_ptr());
    ASSERT_EQ(2u, installing.size());
    EXPECT_NE(std::wstring::npos, installing[0].find(L"[Unknown error]")) << installing[0];
}

TEST_F(WorkErrorReportTest, DetailsByKindOfFailure) {
    const struct {
        std::exception_ptr failure;
        const wchar_t* details;
        const wchar_t* place;  // null: no exit-link details
    } cases[] = {
        {std::make_exception_ptr(CException(L"Set internal ui")), L"Set internal ui", nullptr},
        {std::make_exception_ptr(MsiException(1627, L"Open package")), nullptr, L"error_1627"},
        {std::make_exception_ptr(MsiException(4294967295u, L"Install product")), nullptr, L"error_4294967295"},
        {std::make_exception_ptr(std::bad_alloc()), L"Did catch std::exception: std::bad_alloc", nullptr},
        {std::make_exception_ptr(std::runtime_error("\xEF\xBB\xBF" "caf\xC3\xA9")), L"Did catch std::exception: caf\u00e9",
         nullptr},
        {std::make_exception_ptr(42), L"Unknown error", nullptr},
    };
    for (const auto& c : cases) {
        const auto description = libminiinstaller::DescribeWorkError(c.failure);
        EXPECT_FALSE(description.userCancelled);
        if (c.details) {
            EXPECT_EQ(c.details, description.details);
        }
        EXPECT_EQ(c.place ? std::optional<std::wstring>(c.place) : std::nullopt, description.exitLinkPlace);
    }
}

TEST(CloseOrInterrupt, InterruptPageForAVisibleSheetEndForAHiddenOne) {
    for (bool visible : {true, false}) {
        Events events;
        RecordingNavigation navigation(events);
        navigation.sheetVisible = visible;
        libminiinstaller::CloseOrInterrupt(navigation);
        EXPECT_EQ(Events{visible ? L"interrupt page" : L"close sheet"}, events);
    }
}

}  // namespace
