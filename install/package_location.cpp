#include "install/package_location.h"

#include "lib/productconfig/product_table.h"
#include "platform/number_text.h"

#include <algorithm>
#include <cwchar>

namespace libminiinstaller {

namespace {

constexpr const wchar_t* kPackageExtension = L".msi";

}  // namespace

CPackageLocation::CPackageLocation(const reg_utils::IProductInformation& product, std::wstring said,
                                   std::wstring gaid)
    : product_(product), said_(std::move(said)), gaid_(std::move(gaid)) {}

std::wstring CPackageLocation::GetPackagePath(bool is64BitWindows) {
    if (!folder_) folder_.emplace(CreateFreshTempFolderPath());

    std::wstring name = BuildPackageFileName(is64BitWindows);
    if (!said_.empty() && !gaid_.empty()) {
        name.insert(name.size() - std::wcslen(kPackageExtension), L"_" + said_ + L"_" + gaid_);
    }
    return folder_->path() + L"\\" + name;
}

std::wstring CPackageLocation::BuildPackageFileName(bool is64BitWindows) const {
    std::wstring name = product_.GetSlug();
    std::replace(name.begin(), name.end(), L'-', L'_');
    if (product_.GetLanguage() != cvinfo::CorvaneLang::English) name += L"_" + product_.GetLanguageSuffix();
    if (is64BitWindows && productconfig::HasPackage64(product_.GetProduct())) name += L"_x64";

    const productconfig::VersionNumber version = product_.GetVersion();
    for (std::int32_t part : {version.major, version.minor, version.build}) {
        name += L"_" + platform::DecimalText(static_cast<std::uint32_t>(part));
    }
    return name + kPackageExtension;
}

}  // namespace libminiinstaller
