#include "lib/productconfig/installer_settings.h"

#include <gtest/gtest.h>

#include <stdexcept>

using namespace productconfig;

// The test program carries the default build's settings and version resource (productconfig_test.rc).
TEST(InstallerSettings, ReadsTheExecutablesStringTableAndVersion) {
    const ProductConfig config = ReadInstallerSettings();
    EXPECT_EQ(cvinfo::CorvaneRegion::Europe, config.region);
    EXPECT_EQ(cvinfo::CorvaneLang::English, config.language);
    EXPECT_EQ(14, config.product);
    EXPECT_EQ(14, config.subProduct);
    EXPECT_EQ(L"Corvane Web Setup", config.moduleProductName);
    EXPECT_EQ((VersionNumber{9, 7, 0, 23}), config.moduleProductVersion);
    EXPECT_EQ(L"", config.extraText);
    EXPECT_FALSE(config.hasBaseProductOverride);
    EXPECT_FALSE(config.flag);
    EXPECT_EQ(L"", ReadSettingText(207));  // missing entries read as empty
}

TEST(InstallerSettings, RegionIsCheckedBeforeLanguageBeforeProductBeforeTheModule) {
    struct Case {
        const char* name;
        SettingTexts texts;
        const char* error;
    } const cases[] = {
        {"region in lower case", {L"europe", L"en", L"motion_studio"},
         "enum mapping failed: std::wstring to cvinfo::CorvaneRegion"},
        {"region and product wrong", {L"", L"en", L"nope"},
         "enum mapping failed: std::wstring to cvinfo::CorvaneRegion"},
        {"language in upper case", {L"Global", L"EN", L"nope"},
         "enum mapping failed: std::wstring_view to cvinfo::CorvaneLang"},
        {"product with trailing blank", {L"Russia", L"ru", L"motion_studio "}, "invalid product"},
        {"short id instead of configuration id", {L"Russia", L"ru", L"motion"}, "invalid product"},
    };
    for (const Case& c : cases) {
        bool moduleRead = false;
        try {
            MakeProductConfig(c.texts, [&moduleRead] {
                moduleRead = true;
                return ModuleInfo{};
            });
            ADD_FAILURE() << c.name;
        } catch (const std::exception& error) {
            EXPECT_STREQ(c.error, error.what()) << c.name;
        }
        EXPECT_FALSE(moduleRead) << c.name;
    }
}

TEST(InstallerSettings, ModuleErrorsComeAfterTheSettings) {
    const auto failing = []() -> ModuleInfo { throw std::runtime_error("module"); };
    EXPECT_THROW(MakeProductConfig({L"Russia", L"zhcn", L"coursebay"}, failing), std::runtime_error);
    const ProductConfig config =
        MakeProductConfig({L"Russia", L"zhcn", L"coursebay"}, [] { return ModuleInfo{L"n", {1, 2, 3, 4}}; });
    EXPECT_EQ(cvinfo::CorvaneRegion::Russia, config.region);
    EXPECT_EQ(cvinfo::CorvaneLang::ChineseSimplified, config.language);
    EXPECT_EQ(10, config.product);
    EXPECT_EQ(L"n", config.moduleProductName);
}
