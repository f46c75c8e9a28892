#pragma once
// The build's configuration: region, user-interface language and product, read from the
// executable's string table, with the executable's own product name and version.

#include "lib/i18n/language_region.h"
#include "lib/productconfig/module_info.h"
#include "lib/productconfig/product_table.h"
#include "resources/resource_ids.h"

#include <functional>
#include <string>

namespace productconfig {

// String-table entries that configure a build.
constexpr UINT kRegionSettingId = IDS_REGION_SETTING;
constexpr UINT kLanguageSettingId = IDS_LANGUAGE_SETTING;
constexpr UINT kProductIdSettingId = IDS_PRODUCT_ID_SETTING;

struct ProductConfig {
    ProductCode subProduct = 0;
    std::wstring extraText;
    bool hasBaseProductOverride = false;
    bool baseProductOverride = false;
    std::wstring moduleProductName;
    VersionNumber moduleProductVersion;
    ProductCode product = 0;
    cvinfo::CorvaneRegion region = cvinfo::CorvaneRegion::Global;
    cvinfo::CorvaneLang language = cvinfo::CorvaneLang::English;
    bool flag = false;
};

// The three setting texts as written in the string table.
struct SettingTexts {
    std::wstring region;
    std::wstring language;
    std::wstring productId;
};

// Entry `id` of the executable's string table; empty when it is missing.
std::wstring ReadSettingText(UINT id);

// Converts the texts in the order region, language, product id (so a bad region is reported
// first), then reads the module information. Throws the conversions' errors ("enum mapping
// failed: ...", "invalid product") and what `readModuleInfo` throws.
ProductConfig MakeProductConfig(const SettingTexts& texts, const std::function<ModuleInfo()>& readModuleInfo);

// MakeProductConfig over the executable's string table and version resource.
ProductConfig ReadInstallerSettings();

}  // namespace productconfig
