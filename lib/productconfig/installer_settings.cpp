#include "lib/productconfig/installer_settings.h"

#include "platform/program_module.h"
#include "platform/string_table.h"

namespace productconfig {

std::wstring ReadSettingText(UINT id) { return platform::LoadStringResource(platform::ProgramModule(), id); }

ProductConfig MakeProductConfig(const SettingTexts& texts, const std::function<ModuleInfo()>& readModuleInfo) {
    const cvinfo::CorvaneRegion region = cvinfo::RegionFromName(texts.region);
    const cvinfo::CorvaneLang language = cvinfo::LanguageFromSettingCode(texts.language);
    const ProductCode product = ProductCodeFromId(texts.productId);
    const ModuleInfo module = readModuleInfo();

    ProductConfig config;
    config.subProduct = product;
    config.moduleProductName = module.productName;
    config.moduleProductVersion = module.productVersion;
    config.product = product;
    config.region = region;
    config.language = language;
    return config;
}

ProductConfig ReadInstallerSettings() {
    const SettingTexts texts{ReadSettingText(kRegionSettingId), ReadSettingText(kLanguageSettingId),
                             ReadSettingText(kProductIdSettingId)};
    return MakeProductConfig(texts, [] { return ReadModuleInfo(platform::ProgramModule()); });
}

}  // namespace productconfig
