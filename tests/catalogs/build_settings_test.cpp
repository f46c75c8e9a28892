// The build refuses at configure time what the program would refuse at start-up, in the program's
// words. Both come from table files that the program compiles and the build reads
// (cmake/Configurations.cmake); these tests hold what the build read against what the program does,
// so that the two readings cannot drift apart.
#include "build_settings.h"
#include "lib/i18n/language_region.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_table.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

namespace {

// Every text a value-to-text conversion gives, over a range of values well beyond the enumeration's.
template <typename Enum, typename Convert>
std::set<std::wstring> AllTexts(Convert convert) {
    std::set<std::wstring> texts;
    for (int value = -4; value < 64; ++value) {
        try {
            texts.insert(std::wstring(convert(static_cast<Enum>(value))));
        } catch (const std::out_of_range&) {
        }
    }
    return texts;
}

template <size_t N>
std::set<std::wstring> AsSet(const wchar_t* const (&values)[N]) {
    return std::set<std::wstring>(std::begin(values), std::end(values));
}

productconfig::ModuleInfo NoModuleInfo() { return {}; }

}  // namespace

TEST(BuildSettings, RegionsAndLanguagesAreExactlyThoseOfTheProgram) {
    EXPECT_EQ(AllTexts<cvinfo::CorvaneRegion>(cvinfo::RegionName), AsSet(kBuildRegions));
    EXPECT_EQ(AllTexts<cvinfo::CorvaneLang>(cvinfo::LanguageSettingCode), AsSet(kBuildLanguages));
    for (const wchar_t* region : kBuildRegions) EXPECT_NO_THROW(cvinfo::RegionFromName(region)) << region;
    for (const wchar_t* language : kBuildLanguages) {
        EXPECT_NO_THROW(cvinfo::LanguageFromSettingCode(language)) << language;
    }
}

TEST(BuildSettings, ProductIdsSelectEveryConfigurableProduct) {
    std::set<productconfig::ProductCode> selected;
    for (const wchar_t* id : kBuildProductIds) {
        try {
            selected.insert(productconfig::ProductCodeFromId(id));
        } catch (const std::exception& error) {
            ADD_FAILURE() << "the build accepts a product id the program refuses: " << error.what();
        }
    }
    std::set<productconfig::ProductCode> configurable;
    for (productconfig::ProductCode code = 0; code < 64; ++code) {
        if (productconfig::HasProductIdRow(code)) configurable.insert(code);
    }
    EXPECT_EQ(configurable, selected);
}

TEST(BuildSettings, RefusalsAreTheWordsOfTheProgramsStartUp) {
    struct Case {
        productconfig::SettingTexts texts;
        const char* buildWords;
    } const cases[] = {
        {{L"europe", L"en", L"motion_studio"}, kBuildRegionRefusal},
        {{L"Europe", L"EN", L"motion_studio"}, kBuildLanguageRefusal},
        {{L"Europe", L"en", L"corvane-nothing"}, kBuildProductRefusal},
    };
    for (const Case& c : cases) {
        try {
            productconfig::MakeProductConfig(c.texts, NoModuleInfo);
            ADD_FAILURE() << "accepted: " << c.buildWords;
        } catch (const std::exception& error) {
            EXPECT_STREQ(c.buildWords, error.what());
        }
    }
}
