#include "support/link_test_support.h"

#include "lib/productconfig/product_table.h"

#include <gtest/gtest.h>

namespace links_test {

TestMachine::TestMachine(const std::wstring& machineGuid, const std::wstring& productName) {
    keys_.SetDword(L"CurrentVersion", L"CurrentMajorVersionNumber", 10);
    keys_.SetDword(L"CurrentVersion", L"CurrentMinorVersionNumber", 0);
    keys_.SetText(L"CurrentVersion", L"CurrentBuild", L"19045");
    keys_.SetText(L"CurrentVersion", L"ProductName", productName);
    keys_.CreateSubkey(L"Cryptography");
    if (!machineGuid.empty()) keys_.SetText(L"Cryptography", L"MachineGuid", machineGuid);
    keys_.CreateSubkey(L"Maker");

    registry_.Add(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows NT\\CurrentVersion", keys_.Root(),
                  keys_.Path() + L"\\CurrentVersion");
    registry_.Add(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Cryptography", keys_.Root(),
                  keys_.Path() + L"\\Cryptography");
    registry_.Add(HKEY_CURRENT_USER, productconfig::kMakerRegistryKey, keys_.Root(), keys_.Path() + L"\\Maker");
}

void TestMachine::SetTrackingId(const reg_utils::IProductInformation& product, const std::wstring& name,
                                const std::wstring& text) const {
    const std::wstring productKey = product.GetRegistryKey();
    const std::wstring maker = productconfig::kMakerRegistryKey;
    ASSERT_EQ(0u, productKey.rfind(maker, 0)) << "a product key outside the maker's key";
    keys_.SetText(L"Maker\\" + productKey.substr(maker.size()), name, text);
}

std::unique_ptr<reg_utils::CProductInformation> MakeProduct(productconfig::ProductCode product,
                                                             cvinfo::CorvaneRegion region, cvinfo::CorvaneLang language,
                                                             const std::wstring& extraText) {
    productconfig::ProductConfig config;
    config.product = config.subProduct = product;
    config.region = region;
    config.language = language;
    config.extraText = extraText;
    config.moduleProductName = L"Corvane Web Setup";
    config.moduleProductVersion = {9, 7, 0, 23};
    return std::make_unique<reg_utils::CProductInformation>(config, reg_utils::CRegInfoFactory());
}

}  // namespace links_test
