#include "install/package_product.h"

#include "platform/installer_exception.h"
#include "lib/productconfig/product_table.h"

namespace libminiinstaller {

bool NamesProduct(const std::wstring& packageProductName, const std::wstring& productName) {
    if (packageProductName == productName) return true;
    const std::wstring versionSuffix = std::wstring(L" ") + productconfig::kProductVersionText;
    return productName.size() > versionSuffix.size() &&
           productName.compare(productName.size() - versionSuffix.size(), versionSuffix.size(), versionSuffix) == 0 &&
           packageProductName == productName.substr(0, productName.size() - versionSuffix.size());
}

void RequirePackageOfProduct(const std::wstring& packageProductName, const std::wstring& productName) {
    if (NamesProduct(packageProductName, productName)) return;
    throw CException(L"Verify package: the package installs '" + packageProductName + L"', not '" + productName + L"'",
                     ERROR_INSTALL_PACKAGE_REJECTED);
}

}  // namespace libminiinstaller
