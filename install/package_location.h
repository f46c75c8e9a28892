#pragma once
// Where this run keeps the downloaded package: the file name built from the product, its
// language, the platform, the installer's own version and the two tags of the program's file
// name, inside a private temporary folder made on first use and deleted with this object.

#include "install/temp_folder.h"
#include "lib/productconfig/product_information.h"

#include <optional>
#include <string>

namespace libminiinstaller {

class CPackageLocation {
public:
    // `product` is not owned and must outlive this object. `said` and `gaid` are the program's
    // file-name tags; both or neither go into the file name.
    CPackageLocation(const reg_utils::IProductInformation& product, std::wstring said, std::wstring gaid);

    // The full path of the package file. The first call creates the temporary folder (and may
    // throw std::runtime_error "Failed to create temporary folder..." or cpsutils::error
    // "unknown product"); later calls reuse it.
    std::wstring GetPackagePath(bool is64BitWindows);

    // The file name alone, without the tags: slug_lang_x64_9_7_0.msi.
    std::wstring BuildPackageFileName(bool is64BitWindows) const;

private:
    const reg_utils::IProductInformation& product_;
    std::wstring said_;
    std::wstring gaid_;
    std::optional<TempFolder> folder_;
};

}  // namespace libminiinstaller
