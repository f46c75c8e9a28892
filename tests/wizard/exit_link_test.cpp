// The web page each end of a run opens, written out whole, for the default build (Motion Studio,
// Europe, English) with the file-name tags said 1234 and gaid 5678.
#include "wizard/exit_link.h"

#include "lib/links/url_provider.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "support/fakes/shell.h"
#include "support/link_test_support.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using apputils::QueryKey;
using libminiinstaller::ChooseExitLink;
using libminiinstaller::ErrorKind;
using libminiinstaller::ExitLinkSituation;

namespace {

constexpr wchar_t kFailurePage[] =
    L"http://www.corvane.example/unable-to-install?p=cvmotion&v=9.7.0.23&gaid=5678&said=1234&region=europe";
constexpr wchar_t kMachine[] = L"&hid=768bb78f04dac24e2adec5e132351224";
constexpr productconfig::ProductCode kMotionStudio = 14;

class ExitLink : public ::testing::Test {
protected:
    ExitLinkSituation OnInterruptPage() const {
        ExitLinkSituation situation;
        situation.onInterruptPage = true;
        situation.baseParams = {{QueryKey::Gaid, L"5678"}, {QueryKey::Said, L"1234"}, {QueryKey::Region, L"europe"}};
        situation.packageUrl = L"http://www.corvane.example/go/download/motion/file?gaid=5678&said=1234&region=europe"
                               L"&lang=en&version=9";
        return situation;
    }

    ExitLinkSituation OnErrorPage(ErrorKind kind) const {
        ExitLinkSituation situation = OnInterruptPage();
        situation.onInterruptPage = false;
        situation.errorKind = kind;
        return situation;
    }

    std::wstring Choose(const ExitLinkSituation& situation) const { return ChooseExitLink(provider_, situation); }

    const links_test::TestMachine machine_;
    const std::unique_ptr<reg_utils::CProductInformation> product_ =
        links_test::MakeProduct(kMotionStudio, cvinfo::CorvaneRegion::Europe, cvinfo::CorvaneLang::English);
    const libminiinstaller::URLProvider provider_{*product_};
};

}  // namespace

TEST_F(ExitLink, InterruptPageCarriesTheRecordedFailureOrSaysInterrupted) {
    EXPECT_EQ(std::wstring(kFailurePage) + L"&place=install_interrupted" + kMachine, Choose(OnInterruptPage()));

    ExitLinkSituation failed = OnInterruptPage();
    failed.details = {{L"error_1603", L"Install product: Fatal error during installation."}};
    EXPECT_EQ(std::wstring(kFailurePage) +
                  L"&place=error_1603&reason=Install%20product%3A%20Fatal%20error%20during%20installation." + kMachine,
              Choose(failed));

    failed.details = {{L"error_1627", L""}};  // no reason: none is sent
    EXPECT_EQ(std::wstring(kFailurePage) + L"&place=error_1627" + kMachine, Choose(failed));

    failed.details = {{L"", L"Install product: 1603"}};  // no place: as without details
    EXPECT_EQ(std::wstring(kFailurePage) + L"&place=install_interrupted" + kMachine, Choose(failed));
}

TEST_F(ExitLink, ErrorPageLinkFollowsTheKind) {
    // A failed download opens the package's address exactly as the download used it.
    EXPECT_EQ(OnInterruptPage().packageUrl, Choose(OnErrorPage(ErrorKind::PackageDownloadFailed)));
    EXPECT_EQ(std::wstring(kFailurePage) + L"&place=no_admin_privs" + kMachine,
              Choose(OnErrorPage(ErrorKind::SetupInterrupted)));
    EXPECT_EQ(L"http://www.corvane.example/go/ppt-not-installed?p=cvmotion&v=9.7.0.23&gaid=5678&said=1234"
              L"&region=europe&hid=768bb78f04dac24e2adec5e132351224",
              Choose(OnErrorPage(ErrorKind::PowerPointMissing)));
    EXPECT_EQ(L"http://www.corvane.example/go/outdated-ppt?p=cvmotion&v=9.7.0.23&gaid=5678&said=1234"
              L"&region=europe&hid=768bb78f04dac24e2adec5e132351224",
              Choose(OnErrorPage(ErrorKind::PowerPoint2003Only)));
    EXPECT_EQ(L"", Choose(OnErrorPage(ErrorKind::None)));
}

// Details recorded by an installation failure belong to the interrupt page only.
TEST_F(ExitLink, ErrorPageIgnoresRecordedDetails) {
    ExitLinkSituation situation = OnErrorPage(ErrorKind::SetupInterrupted);
    situation.details = {{L"error_1603", L"Install product: Fatal error during installation."}};
    EXPECT_EQ(std::wstring(kFailurePage) + L"&place=no_admin_privs" + kMachine, Choose(situation));
}

TEST(OpenExitLink, OpensTheLinkWithTheShellOrNothingWhenThereIsNone) {
    RecordingShell shell;
    shell.opens = reinterpret_cast<HINSTANCE>(42);
    const platform::ReplaceServiceForTesting<platform::IShell> guard(shell);
    libminiinstaller::OpenExitLink(L"");
    EXPECT_TRUE(shell.opened.empty());

    libminiinstaller::OpenExitLink(L"http://www.corvane.example/unable-to-install?place=install_interrupted");
    ASSERT_EQ(1u, shell.opened.size());
    const ShellRequest& opened = shell.opened[0];
    EXPECT_EQ(nullptr, opened.owner);
    EXPECT_EQ(L"open", opened.verb);
    EXPECT_EQ(L"http://www.corvane.example/unable-to-install?place=install_interrupted", opened.file);
    EXPECT_FALSE(opened.parameters.has_value());
    EXPECT_FALSE(opened.directory.has_value());
    EXPECT_EQ(SW_SHOW, opened.show);
}
