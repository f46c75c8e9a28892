#include "install/work_error_report.h"

#include "download/downloader.h"
#include "install/msi_exception.h"
#include "lib/cpsutils/include/installer_exception.h"
#include "lib/cpsutils/include/system_error_text.h"
#include "lib/i18n/catalog.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <new>
#include <stdexcept>
#include <string>
#include <vector>

using libminiinstaller::CException;
using libminiinstaller::MsiException;
using libminiinstaller::WorkPhase;

namespace {

// The page and wizard as the report sees them: everything it does is written down.
class RecordingTarget : public libminiinstaller::IWorkErrorTarget {
public:
    explicit RecordingTarget(WorkPhase phase) : phase_(phase) {}
    std::vector<std::wstring> events;

    WorkPhase GetPhase() const override { return phase_; }
    std::wstring GetProductName() const override { return L"Corvane Motion Studio"; }
    std::wstring GetCaption() const override { return L"Corvane Motion Studio 9 Setup"; }
    void ShowErrorPage(int kind) override { events.push_back(L"error page " + std::to_wstring(kind)); }
    void SetExitLinkDetails(const std::wstring& place, const std::wstring& reason) override {
        events.push_back(L"exit link " + place + L" | " + reason);
    }
    void ShowErrorBox(const std::wstring& text, const std::wstring& caption) override {
        events.push_back(L"box " + caption + L" | " + text);
    }
    void CloseOrInterrupt() override { events.push_back(L"close or interrupt"); }

private:
    WorkPhase phase_;
};

template <typename Failure>
std::vector<std::wstring> Report(WorkPhase phase, Failure failure) {
    RecordingTarget target(phase);
    try {
        throw failure;
    } catch (...) {
        libminiinstaller::ReportWorkError(target);
    }
    return target.events;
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
    EXPECT_EQ(std::vector<std::wstring>{L"error page 1"},
              Report(WorkPhase::Downloading, CException(L"Internet connect: The attempt failed.")));
}

TEST_F(WorkErrorReportTest, CancelInTheRetryPromptIsNoError) {
    for (WorkPhase phase : {WorkPhase::Downloading, WorkPhase::Installing}) {
        EXPECT_EQ(std::vector<std::wstring>{L"close or interrupt"},
                  Report(phase, libminiinstaller::CDownloader::CUserCancelledException()));
    }
}

TEST_F(WorkErrorReportTest, InstallationFailureShowsTheBoxThenEnds) {
    const std::wstring text1603 = cpsutils::GetSystemErrorText(1603);
    ASSERT_FALSE(text1603.empty());
    const std::wstring trimmed1603 = text1603.substr(0, text1603.find_last_not_of(L" \r\n\t") + 1);
    const std::vector<std::wstring> expected{
        L"exit link error_1603 | Install product: " + text1603,
        L"box Corvane Motion Studio 9 Setup | Corvane Motion Studio could not be installed: [Install product: " +
            trimmed1603 + L"]",
        L"close or interrupt"};
    EXPECT_EQ(expected, Report(WorkPhase::Installing, MsiException(1603, L"Install product")));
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
        HWND sheet = ::CreateWindowExW(0, L"STATIC", L"sheet", WS_OVERLAPPEDWINDOW | (visible ? WS_VISIBLE : 0), 0,
                                       0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        ASSERT_TRUE(sheet);
        bool interrupted = false;
        libminiinstaller::CloseOrInterrupt(sheet, [&] { interrupted = true; });
        EXPECT_EQ(visible, interrupted);
        EXPECT_EQ(visible, ::IsWindow(sheet) != FALSE) << "a hidden sheet is destroyed";
        if (::IsWindow(sheet)) ::DestroyWindow(sheet);
    }
}

}  // namespace
