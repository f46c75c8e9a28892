#pragma once
// What every wizard of the installer knows besides its windows: the link provider and the product
// information it was built over, the tracking tags of the program's file name, and where this run
// keeps the downloaded package.

#include "install/package_location.h"
#include "lib/links/url_provider_interfaces.h"
#include "lib/productconfig/product_information.h"
#include "wizard/file_name_tags.h"
#include "wizard/request_links.h"

#include <string>

namespace libminiinstaller {

class SetupWizardBase {
public:
    // Neither `links` nor `product` is owned; both outlive the wizard. Reads the program's own file
    // name for the tags.
    SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product);
    virtual ~SetupWizardBase() = default;
    SetupWizardBase(const SetupWizardBase&) = delete;
    SetupWizardBase& operator=(const SetupWizardBase&) = delete;

    // The parameters of every link the wizard opens or requests (BaseQueryParams).
    virtual apputils::QueryParameters GetBaseQueryParams() const;
    // What the start-up request and the package address are made of, for this product and program.
    RequestLinkInputs GetRequestLinkInputs() const;

private:
    SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product,
                    const FileNameTags& tags);

protected:
    const IURLProvider& links_;
    const reg_utils::IProductInformation& product_;
    const FileNameTags tags_;
    // Holds the run's temporary folder from the first GetPackagePath on; removes it when it goes.
    // Asking for the package's path is no change of the wizard, even when it makes the folder.
    mutable CPackageLocation packageLocation_;
};

}  // namespace libminiinstaller
