// The addresses the default build (Motion Studio, Europe, English) requests and opens, each written
// out by hand. The file-name tags are gaid "UA-1234" and said "77001"; the registry holds other
// tracking ids, which none of these links may carry.
#include "lib/links/url_provider.h"

#include "lib/productconfig/installer_settings.h"
#include "support/link_test_support.h"

#include <gtest/gtest.h>

using apputils::Place;
using apputils::QueryKey;
using apputils::QueryParameters;

namespace {

class DefaultBuildLinks : public ::testing::Test {
protected:
    static reg_utils::CProductInformation MakeDefaultProduct() {
        const productconfig::SettingTexts settings{L"Europe", L"en", L"motion_studio"};
        const productconfig::ProductConfig config = productconfig::MakeProductConfig(
            settings, [] { return productconfig::ModuleInfo{L"Corvane Web Setup", {9, 7, 0, 23}}; });
        return reg_utils::CProductInformation(config, reg_utils::CRegInfoFactory());
    }

    void SetUp() override {
        machine_.SetTrackingId(product_, L"SiteId", L"555");
        machine_.SetTrackingId(product_, L"GoogleAnalytics", L"UA-REG");
    }

    // What the wizard passes with every link: the file-name tags and the region.
    static QueryParameters BaseParameters() {
        return {{QueryKey::Gaid, L"UA-1234"}, {QueryKey::Said, L"77001"}, {QueryKey::Region, L"europe"}};
    }

    const links_test::TestMachine machine_;
    const reg_utils::CProductInformation product_ = MakeDefaultProduct();
    const libminiinstaller::URLProvider provider_{product_};
};

}  // namespace

TEST_F(DefaultBuildLinks, StartupNotification) {
    EXPECT_EQ(L"http://www.corvane.example/go/exe_launched?p=cvmotion&v=9.7.0.23&gaid=UA-1234&said=77001"
              L"&region=europe&hid=768bb78f04dac24e2adec5e132351224",
              provider_.GetUrl(30, Place::None, BaseParameters()));
}

TEST_F(DefaultBuildLinks, FailurePages) {
    EXPECT_EQ(L"http://www.corvane.example/go/ppt-not-installed?p=cvmotion&v=9.7.0.23&gaid=UA-1234&said=77001"
              L"&region=europe&hid=768bb78f04dac24e2adec5e132351224",
              provider_.GetUrl(27, Place::None, BaseParameters()));
    EXPECT_EQ(L"http://www.corvane.example/go/outdated-ppt?p=cvmotion&v=9.7.0.23&gaid=UA-1234&said=77001"
              L"&region=europe&hid=768bb78f04dac24e2adec5e132351224",
              provider_.GetUrl(28, Place::None, BaseParameters()));

    QueryParameters failure = BaseParameters();
    failure[QueryKey::Place] = L"error_1603";
    failure[QueryKey::Reason] = L"Install product: Fatal error during installation.";
    EXPECT_EQ(L"http://www.corvane.example/unable-to-install?p=cvmotion&v=9.7.0.23&gaid=UA-1234&said=77001"
              L"&region=europe&place=error_1603&reason=Install%20product%3A%20Fatal%20error%20during%20installation."
              L"&hid=768bb78f04dac24e2adec5e132351224",
              provider_.GetUrl(29, Place::None, failure));
}

TEST_F(DefaultBuildLinks, PackageOn64BitWindows) {
    QueryParameters download = BaseParameters();
    download[QueryKey::Lang] = L"en";
    download[QueryKey::Version] = L"9";
    download[QueryKey::Platform] = L"64";
    EXPECT_EQ(L"http://www.corvane.example/go/download/motion/file?platform=64&gaid=UA-1234&said=77001"
              L"&region=europe&lang=en&version=9",
              provider_.GetDownloadUrl(download));
}

// A row without the tracking flag does carry the registry ids, so their absence above is the flags'.
TEST_F(DefaultBuildLinks, RegistryIdsReachRowsThatAllowThem) {
    EXPECT_EQ(L"http://www.corvane.example/go/community?p=cvmotion&v=9.7.0.23&hid=768bb78f04dac24e2adec5e132351224"
              L"&said=555&gaid=UA-REG",
              provider_.GetUrl(3, Place::None, {}));
}
