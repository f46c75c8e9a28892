#include "lib/productconfig/product_information.h"

#include "lib/cpsutils/include/error.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using cvinfo::CorvaneLang;
using cvinfo::CorvaneRegion;
using productconfig::ProductConfig;
using reg_utils::CProductInformation;
using reg_utils::CRegInfoFactory;

namespace {

ProductConfig Config(productconfig::ProductCode product, CorvaneLang language = CorvaneLang::English) {
    ProductConfig config;
    config.product = config.subProduct = product;
    config.language = language;
    config.region = CorvaneRegion::Europe;
    config.moduleProductName = L"Corvane Web Setup";
    config.moduleProductVersion = {9, 7, 0, 23};
    return config;
}

void ExpectMotionStudio(const reg_utils::IProductInformation& info) {
    EXPECT_EQ(14, info.GetProduct());
    EXPECT_EQ(14, info.GetSubProduct());
    EXPECT_TRUE(info.IsBaseProduct());
    EXPECT_EQ(L"Corvane Motion Studio", info.GetFullName());
    EXPECT_EQ(L"Corvane Web Setup", info.GetModuleProductName());
    EXPECT_EQ(L"", info.GetExtraText());
    EXPECT_EQ(L"9.7.0.23", info.GetVersionString());
    EXPECT_EQ((productconfig::VersionNumber{9, 7, 0, 23}), info.GetVersion());
    EXPECT_EQ((productconfig::MajorMinorVersion{9, 7}), info.GetMajorMinorVersion());
    EXPECT_EQ(L"motion", info.GetShortId());
    EXPECT_EQ(L"Software\\Corvane Solutions\\Corvane Motion Studio 9", info.GetRegistryKey());
    EXPECT_EQ(L"corvane-motion-studio-9", info.GetIdentityString());
    EXPECT_EQ(L"Software\\Corvane Solutions\\corvane-motion-studio-9", info.GetIdentityRegistryKey());
    EXPECT_EQ(L"en", info.GetLanguageCode());
    EXPECT_EQ(L"", info.GetLanguageSuffix());
    EXPECT_EQ(CorvaneLang::English, info.GetLanguage());
    EXPECT_EQ(CorvaneRegion::Europe, info.GetRegion());
    EXPECT_EQ(L"cvmotion", info.GetPrefixedId());
    EXPECT_EQ(L"cvmotion", info.GetSubProductPrefixedId());
    EXPECT_EQ(L"motion", info.GetSubProductShortId());
    EXPECT_EQ(L"corvane-motion-studio", info.GetSlug());
    EXPECT_FALSE(info.GetFlag());
}

}  // namespace

TEST(ProductInformation, DescribesTheConfiguredProduct) {
    ExpectMotionStudio(CProductInformation(Config(14), CRegInfoFactory()));
}

TEST(ProductInformation, CloneOutlivesTheOriginal) {
    auto original = std::make_unique<CProductInformation>(Config(14), CRegInfoFactory());
    std::unique_ptr<CProductInformation> clone(original->Clone());
    original.reset();
    ExpectMotionStudio(*clone);
}

TEST(ProductInformation, LanguageCodes) {
    const CProductInformation russian(Config(14, CorvaneLang::Russian), CRegInfoFactory());
    EXPECT_EQ(L"ru", russian.GetLanguageCode());
    EXPECT_EQ(L"ru", russian.GetLanguageSuffix());
    const CProductInformation chinese(Config(14, CorvaneLang::ChineseSimplified), CRegInfoFactory());
    EXPECT_EQ(L"cn", chinese.GetLanguageCode());
    const CProductInformation bogus(Config(14, static_cast<CorvaneLang>(9)), CRegInfoFactory());
    EXPECT_THROW(bogus.GetLanguageCode(), std::out_of_range);
}

TEST(ProductInformation, StandAloneBareAndAlternateNames) {
    const CProductInformation coursebay(Config(10), CRegInfoFactory());
    EXPECT_EQ(L"Coursebay", coursebay.GetFullName());
    EXPECT_EQ(coursebay.GetShortId(), coursebay.GetPrefixedId());
    EXPECT_EQ(L"Software\\Corvane Solutions\\Coursebay 9", coursebay.GetRegistryKey());
    EXPECT_EQ(L"coursebay-9", coursebay.GetIdentityString());

    // The identity string comes from the row's other name column.
    const CProductInformation team(Config(13), CRegInfoFactory());
    EXPECT_EQ(L"Corvane Team Suite", team.GetFullName());
    EXPECT_EQ(L"corvane-suite-for-teams-9", team.GetIdentityString());
}

TEST(ProductInformation, BaseProductOverride) {
    ProductConfig config = Config(14);
    config.subProduct = 3;
    EXPECT_FALSE(CProductInformation(config, CRegInfoFactory()).IsBaseProduct());
    config.hasBaseProductOverride = true;
    config.baseProductOverride = true;
    const CProductInformation overridden(config, CRegInfoFactory());
    EXPECT_TRUE(overridden.IsBaseProduct());
    EXPECT_EQ(L"cvstudio", overridden.GetSubProductPrefixedId());
    EXPECT_EQ(L"studio", overridden.GetSubProductShortId());
}

TEST(ProductInformation, ProductsOutsideTheTables) {
    try {
        CProductInformation(Config(18), CRegInfoFactory());
        ADD_FAILURE() << "built an unknown product";
    } catch (const cpsutils::error& error) {
        EXPECT_EQ(L"unknown product", error.message());
    }
    // The reader is in the product table but cannot be configured, so it has no prefixed id.
    const CProductInformation reader(Config(16), CRegInfoFactory());
    EXPECT_EQ(L"reader", reader.GetShortId());
    for (auto call : {&CProductInformation::GetPrefixedId, &CProductInformation::GetSubProductPrefixedId,
                      &CProductInformation::GetSubProductShortId}) {
        try {
            (reader.*call)();
            ADD_FAILURE() << "no error";
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("invalid product", error.what());
        }
    }
}

TEST(RegInfoFactory, NamesCarryTheMajorVersion) {
    const CRegInfoFactory factory;
    EXPECT_EQ(L"Corvane Demo 9", factory.MakeRegistryProductName(L"Corvane Demo", 9, CorvaneLang::German));
    EXPECT_EQ(L"X -3", factory.MakeRegistryProductName(L"X", -3, CorvaneLang::English));
    EXPECT_EQ(L"corvane-a-b2-10", factory.MakeIdentityString(L"  Corvane  A\u00E9B2!", 10, CorvaneLang::Russian));
    EXPECT_EQ(factory.MakeIdentityString(L"Corvane Demo", 9, CorvaneLang::English),
              factory.MakeIdentityString(L"Corvane Demo", 9, CorvaneLang::Japanese));
}
