#include "lib/links/url_provider.h"

#include "support/link_test_support.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using apputils::Place;
using apputils::QueryKey;
using apputils::QueryParameters;
using cvinfo::CorvaneLang;
using cvinfo::CorvaneRegion;
using libminiinstaller::URLProvider;
using links_test::MakeProduct;
using links_test::TestMachine;

namespace {

// The provider with its row registration opened up, for rows the table does not have.
class ReRegisteringProvider : public URLProvider {
public:
    using URLProvider::URLProvider;
    using URLProvider::RegisterLink;
};

constexpr wchar_t kMotionHid[] = L"768bb78f04dac24e2adec5e132351224";
constexpr wchar_t kEncodedOs[] = L"Windows%2010%20Pro%20%2064-bit%20%5BVersion%3A%2010.0.19045%5D";

template <typename Call>
void ExpectError(const char* text, Call call) {
    try {
        call();
        ADD_FAILURE() << "no error";
    } catch (const std::exception& error) {
        EXPECT_STREQ(text, error.what());
    }
}

// Motion Studio, global, English, on a machine without tracking ids.
class MotionStudioLinks : public ::testing::Test {
protected:
    TestMachine machine_;
    std::unique_ptr<reg_utils::CProductInformation> product_ =
        MakeProduct(14, CorvaneRegion::Global, CorvaneLang::English);
    ReRegisteringProvider provider_{*product_};
};

}  // namespace

TEST(UrlProviderConfigurations, HostsIdsPlaceholdersAndDownloadWordFollowTheConfiguration) {
    struct Case {
        const char* name;
        productconfig::ProductCode product;
        CorvaneRegion region;
        CorvaneLang language;
        std::wstring home;
        std::wstring help;
        std::wstring download;
        std::wstring supportEmail;
    } const cases[] = {
        {"global English", 14, CorvaneRegion::Global, CorvaneLang::English, L"http://www.corvane.example",
         L"http://www.corvane.example/go/docs/motion/9.7?p=cvmotion&v=9.7.0.23&hid=768bb78f04dac24e2adec5e132351224",
         L"http://www.corvane.example/go/download/motion/file", L"support@corvane.example"},
        {"Russian site, non-English language", 3, CorvaneRegion::Russia, CorvaneLang::Russian,
         L"http://ru.corvane.example",
         L"http://ru.corvane.example/go/docs/studio/9.7?p=cvstudioru&v=9.7.0.23&hid=9ea7b684355a76307dba64e8761c25b4",
         L"http://ru.corvane.example/go/download/studio/file", L"support.ru@corvane.example"},
        {"free product in Europe", 4, CorvaneRegion::Europe, CorvaneLang::German,
         L"http://www.corvane.example/go/free",
         L"http://www.corvane.example/go/docs/player/9.7?p=cvplayerde&v=9.7.0.23&hid=6333884c7f75f997dffad700b1c50270",
         L"http://www.corvane.example/go/download/player/file", L"support.eu@corvane.example"},
        {"special download word", 7, CorvaneRegion::Global, CorvaneLang::English, L"http://www.corvane.example",
         L"http://www.corvane.example/go/docs/scrn/9.7?p=cvscrn&v=9.7.0.23&hid=c74a928bd65316c87c525358a8d4530d",
         L"http://www.corvane.example/go/download/screenrec/file", L"support@corvane.example"},
        {"bare id", 10, CorvaneRegion::Global, CorvaneLang::French, L"http://www.corvane.example",
         L"http://www.corvane.example/go/docs/coursebay/9.7?p=coursebayfr&v=9.7.0.23&hid=909c6976ae01fd735d5db9c2ca66d56b",
         L"http://www.corvane.example/go/download/coursebay/file", L"support@corvane.example"},
        {"simplified Chinese", 13, CorvaneRegion::Europe, CorvaneLang::ChineseSimplified,
         L"http://www.corvane.example",
         L"http://www.corvane.example/go/docs/teamsuite/9.7?p=cvteamsuitecn&v=9.7.0.23"
         L"&hid=0ea0acd7cf4ed8ca79357d8d96b30a65",
         L"http://www.corvane.example/go/download/teamsuite/file", L"support.eu@corvane.example"},
    };
    const TestMachine machine;
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        const auto product = MakeProduct(row.product, row.region, row.language);
        const URLProvider provider(*product);
        const apputils::IURLProvider& links = provider;
        EXPECT_EQ(row.home, links.GetUrl(2, Place::MiniInstaller, {{QueryKey::Region, L"ignored"}}));
        EXPECT_EQ(row.help, links.GetUrl(7, Place::None, {}));
        EXPECT_EQ(row.download, provider.GetDownloadUrl({}));
        EXPECT_EQ(row.supportEmail, links.GetSupportEmail());
        EXPECT_EQ(row.home.substr(7, row.home.find(L'/', 7) - 7), links.GetServiceDomains().GetWebSiteHost());
    }
}

TEST(UrlProviderConfigurations, ConstructionFailsForAProductOrRegionOutsideTheFamily) {
    const TestMachine machine;
    const auto sharedComponents = MakeProduct(17, CorvaneRegion::Global, CorvaneLang::English);
    ExpectError("invalid product", [&] { URLProvider provider(*sharedComponents); });

    const auto badRegion = MakeProduct(14, static_cast<CorvaneRegion>(3), CorvaneLang::English);
    try {
        URLProvider provider(*badRegion);
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_EQ(0, std::string(error.what()).rfind("enum mapping failed: ", 0)) << error.what();
    }
}

// The addresses of the rows with fixed templates, without machine identifier.
TEST(UrlProviderLinkIds, EveryIdReachesItsRow) {
    const TestMachine machineWithoutGuid(L"");
    const auto product = MakeProduct(14, CorvaneRegion::Global, CorvaneLang::English);
    const URLProvider provider(*product);

    const std::wstring pv = L"?p=cvmotion&v=9.7.0.23";
    const std::wstring site = L"http://www.corvane.example";
    const struct {
        int id;
        std::wstring expected;
    } cases[] = {
        {1, site + L"/go/support" + pv + L"&os=" + kEncodedOs},
        {3, site + L"/go/community" + pv},
        {4, site + L"/go/send-feedback" + pv},
        {5, site + L"/go/tutorials/motion" + pv},
        {6, site + L"/go/characters" + pv},
        {7, site + L"/go/docs/motion/9.7" + pv},
        {12, site + L"/go/bb-plugin" + pv},
        {16, site + L"/go/revert-product" + pv + L"&region=global"},
        {20, site + L"/go/docs/motion/9.7/learn-more-about-microphone" + pv},
        {21, site + L"/go/docs/motion/9.7/learn-more-about-restarting-failed-quiz" + pv},
        {22, site + L"/go/articles/how-to-test-the-Internet-connection" + pv},
        {23, site + L"/go/docs/motion/9.7/learn-more-about-cei-program" + pv},
        {24, site + L"/go/docs/motion/9.7/learn-more-about-manual-upload" + pv},
        {25, site + L"/go/manage_account" + pv},
        {26, site + L"/go/install-vba" + pv},
        {27, site + L"/go/ppt-not-installed" + pv},
        {28, site + L"/go/outdated-ppt" + pv},
        {29, site + L"/unable-to-install" + pv},
        {30, site + L"/go/exe_launched" + pv},
        {31, site + L"/go/exe_finished" + pv},
        {32, site + L"/go/welcome-course" + pv},
        {35, site + L"/go/services-subscription-agreement" + pv},
        {36, site + L"/go/privacy-policy" + pv},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.id);
        EXPECT_EQ(row.expected, provider.GetUrl(row.id, Place::None, {}));
    }

    // The remaining ids reach rows of their own: each gives an address on the site, no two alike.
    std::set<std::wstring> addresses;
    for (int id = 0; id <= 36; ++id) {
        if (id == 2) continue;
        SCOPED_TRACE(id);
        const std::wstring address = provider.GetUrl(id, Place::None, {});
        EXPECT_EQ(0u, address.rfind(site + L"/", 0));
        EXPECT_TRUE(addresses.insert(address).second);
    }
}

TEST(UrlProviderLinkIds, TableKeysAreUnique) {
    std::set<std::wstring> keys;
    for (const auto& row : apputils::kLinkTable) {
        ASSERT_NE(nullptr, row.key);
        EXPECT_TRUE(keys.insert(row.key).second) << row.key;
    }
    EXPECT_EQ(0u, keys.count(apputils::kDownloadLinkKey));
}

TEST_F(MotionStudioLinks, UnknownIdsKeysAndCodesAreRefused) {
    for (const int id : {37, -1}) {
        SCOPED_TRACE(id);
        ExpectError("invalid map<K, T> key", [&] { provider_.GetUrl(id, Place::None, {}); });
    }
    ExpectError("invalid string position", [&] { provider_.BuildLink(L"noSuchLink", Place::None); });
    ExpectError("invalid map<K, T> key", [&] {
        provider_.GetUrl(1, Place::None, {{QueryKey::Region, L"global"}, {static_cast<QueryKey>(19), L"x"}});
    });
}

TEST_F(MotionStudioLinks, FixedCallerAndRegistryParametersComeInTheirOrder) {
    machine_.SetTrackingId(*product_, L"SiteId", L"77");
    machine_.SetTrackingId(*product_, L"GoogleAnalytics", L"UA-9");
    const auto product = MakeProduct(14, CorvaneRegion::Global, CorvaneLang::English, L"Team Edition");
    const URLProvider provider(*product);
    const QueryParameters params = {
        {QueryKey::Reason, L"a b;c~d/e"}, {QueryKey::Region, L"global"}, {QueryKey::Said, L""}, {QueryKey::Gaid, L"g"}};

    // Flags 14: os, pp (never set), edition.
    EXPECT_EQ(std::wstring(L"http://www.corvane.example/go/support?p=cvmotion&v=9.7.0.23&gaid=g&region=global"
                           L"&reason=a%20b;c~d%2Fe&os=") +
                  kEncodedOs + L"&edition=Team%20Edition&hid=" + kMotionHid + L"&said=77&gaid=UA-9&ref=mini-installer",
              provider.GetUrl(1, Place::MiniInstaller, params));
    // Flags 40: edition, then region a second time.
    EXPECT_EQ(std::wstring(L"http://www.corvane.example/go/revert-product?p=cvmotion&v=9.7.0.23&gaid=g"
                           L"&region=global&reason=a%20b;c~d%2Fe&edition=Team%20Edition&region=global&hid=") +
                  kMotionHid + L"&said=77&gaid=UA-9",
              provider.GetUrl(16, static_cast<Place>(99), params));
    // Without an edition text, flags 40 add only the region.
    EXPECT_EQ(std::wstring(L"http://www.corvane.example/go/revert-product?p=cvmotion&v=9.7.0.23&region=global&hid=") +
                  kMotionHid + L"&said=77&gaid=UA-9",
              provider_.GetUrl(16, Place::None, {}));
}

TEST(UrlProviderMachine, AMissingGuidDropsHid) {
    const TestMachine machineWithoutGuid(L"");
    const auto product = MakeProduct(14, CorvaneRegion::Global, CorvaneLang::English);
    const URLProvider provider(*product);
    EXPECT_EQ(std::wstring(L"http://www.corvane.example/go/support?p=cvmotion&v=9.7.0.23&os=") + kEncodedOs,
              provider.GetUrl(1, Place::None, {}));
}

TEST_F(MotionStudioLinks, ComposeUrlAddsTheHostAndOneSlashToRelativePaths) {
    const struct {
        const char* name;
        std::wstring path;
        std::wstring expected;
    } cases[] = {
        {"leading slash", L"/go/example", L"http://www.corvane.example/go/example"},
        {"no leading slash", L"go/example", L"http://www.corvane.example/go/example"},
        {"http", L"http://other.example/x", L"http://other.example/x"},
        {"https", L"https://other.example/x", L"https://other.example/x"},
        {"scheme in capitals is a path", L"HTTP://other.example", L"http://www.corvane.example/HTTP://other.example"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, provider_.ComposeUrl(row.path));
    }
    ExpectError("invalid string position", [&] { provider_.ComposeUrl(L""); });
}

TEST_F(MotionStudioLinks, ReRegisteredAbsoluteRowKeepsItsHostAndGetsPlaceholdersAndParameters) {
    provider_.RegisterLink(L"supportUrl", L"https://partner.example/{PRODUCT_SHORT_ID}/help#top", 0);
    EXPECT_EQ(std::wstring(L"https://partner.example/motion/help?p=cvmotion&v=9.7.0.23&hid=") + kMotionHid +
                  L"&ref=about#top",
              provider_.GetUrl(1, Place::About, {}));
}

TEST(UrlProviderPlaceholders, AreExpandedOnceFromLeftToRight) {
    const TestMachine braces(links_test::kMachineGuid, L"X {PRODUCT_SHORT_ID}");
    const auto product = MakeProduct(14, CorvaneRegion::Global, CorvaneLang::English);
    const URLProvider provider(*product);
    EXPECT_EQ(L"X {PRODUCT_SHORT_ID}  64-bit [Version: 10.0.19045]/motion/{UNKNOWN}/9.7cvmotion/{motion}/"
              L"{PRODUCT_SHORT_ID",
              provider.ExpandPlaceholders(
                  L"{OPERATING_SYSTEM}/{SUB_PRODUCT_SHORT_ID}/{UNKNOWN}/{MM_VERSION}{PRODUCT_ID_LNG}/"
                  L"{{PRODUCT_SHORT_ID}}/{PRODUCT_SHORT_ID"));
}

TEST_F(MotionStudioLinks, ProductAndSubProductLinksCarryTheSameShortId) {
    const std::wstring query = std::wstring(L"?p=cvmotion&v=9.7.0.23&hid=") + kMotionHid;
    EXPECT_EQ(L"http://www.corvane.example/go/purchase/motion" + query, provider_.GetPurchaseUrl(L"", L"", Place::None));
    EXPECT_EQ(L"http://www.corvane.example/go/tutorials/motion" + query, provider_.GetUrl(5, Place::None, {}));
}

TEST_F(MotionStudioLinks, OperationsWithValuesSendThemAsCallerParameters) {
    const std::wstring hid = std::wstring(L"&hid=") + kMotionHid;
    EXPECT_EQ(L"http://www.corvane.example/go/articles?p=cvmotion&v=9.7.0.23&topic=t%201" + hid + L"&ref=ribbon",
              provider_.GetArticleUrl(L"t 1", Place::Ribbon));
    EXPECT_EQ(L"http://www.corvane.example/go/activation-help?p=cvmotion&v=9.7.0.23&login=me%40x&os=" +
                  std::wstring(kEncodedOs) + hid,
              provider_.GetActivationHelpUrl(L"me@x", Place::None));
    EXPECT_EQ(L"http://www.corvane.example/go/upgrade/motion?p=cvmotion&v=9.7.0.23&item=pro" + hid,
              provider_.GetUpgradeUrl(L"pro", Place::None));
    EXPECT_EQ(L"http://www.corvane.example/go/purchase/motion?p=cvmotion&v=9.7.0.23&login=me&item=pro" + hid,
              provider_.GetPurchaseUrl(L"me", L"pro", Place::None));

    const apputils::IWebServiceURLProvider& services = provider_.GetWebServiceUrlProvider();
    EXPECT_EQ(L"http://www.corvane.example/go/products/corvane-learn?p=cvmotion&v=9.7.0.23" + hid,
              services.GetLmsRegistrationUrl());
    EXPECT_EQ(L"http://www.corvane.example/go/full-service?p=cvmotion&v=9.7.0.23&login=me&sa=t%2Bk" + hid +
                  L"&ref=publisher",
              services.GetContentLibraryFullServiceUrl(L"t+k", L"me", Place::Publisher));
    EXPECT_EQ(L"http://www.corvane.example/go/cvcl/get_more_second?p=cvmotion&v=9.7.0.23" + hid,
              services.GetContentLibraryGetMoreSecondUrl());

    const apputils::IURLProvider& links = provider_;
    EXPECT_EQ(L"u?region=global", links.AddQueryParameters(L"u", {{QueryKey::Region, L"global"}, {QueryKey::Lang, L""}}));
    EXPECT_EQ(L"u?ref=x", links.AddRefParameter(L"u", L"x"));
}
