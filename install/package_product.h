#pragma once
// A validly signed package may still be another of the maker's products: before anything is
// installed, the package must name the product this installer was built for.

#include <string>

namespace libminiinstaller {

// True when `packageProductName` (the package's ProductName property) names `productName` (the
// product's full name with its version, as the wizard shows it): that name exactly, or that name
// without the trailing blank and version.
bool NamesProduct(const std::wstring& packageProductName, const std::wstring& productName);

// Throws CException "Verify package: ..." (ERROR_INSTALL_PACKAGE_REJECTED) unless
// NamesProduct(packageProductName, productName).
void RequirePackageOfProduct(const std::wstring& packageProductName, const std::wstring& productName);

}  // namespace libminiinstaller
