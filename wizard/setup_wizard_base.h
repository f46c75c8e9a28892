#pragma once
// What every wizard of the installer knows besides its windows: the link provider and the product
// information it was built over, the tracking tags of the program's file name, and the values it
// works out once for the run (IWizardValues): the installation folder, and the package's address and
// where this run keeps it.

#include "install/package_location.h"
#include "lib/links/url_provider_interfaces.h"
#include "lib/productconfig/product_information.h"
#include "wizard/file_name_tags.h"
#include "wizard/request_links.h"
#include "wizard/wizard_values.h"

#include <optional>
#include <string>

namespace libminiinstaller {

class SetupWizardBase : public IWizardValues {
public:
    // Neither `links` nor `product` is owned; both outlive the wizard. Reads the program's own file
    // name for the tags, and the default installation folder (FindDefaultInstallDir).
    SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product);
    SetupWizardBase(const SetupWizardBase&) = delete;
    SetupWizardBase& operator=(const SetupWizardBase&) = delete;

    // The parameters of every link the wizard opens or requests (BaseQueryParams).
    virtual apputils::QueryParameters GetBaseQueryParams() const;
    // What the start-up request and the package address are made of, for this product and program.
    RequestLinkInputs GetRequestLinkInputs() const;

    // IWizardValues
    InstallChoice GetInstallChoice() const override;
    void SetInstallDir(const std::wstring& folder) override { installDir_ = folder; }
    // The address and path for the bitness of this Windows.
    const PackageSource& GetPackage() override;

protected:
    // The package's address once GetPackage has made it; empty before.
    std::wstring PackageAddressIfMade() const { return package_ ? package_->address : std::wstring(); }

    const IURLProvider& links_;
    const reg_utils::IProductInformation& product_;
    const FileNameTags tags_;

private:
    SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product,
                    const FileNameTags& tags);

    std::wstring defaultDir_;
    bool installDirRegistered_ = false;
    std::wstring installDir_;
    // Holds the run's temporary folder from the first GetPackage on; removes it when it goes.
    CPackageLocation packageLocation_;
    std::optional<PackageSource> package_;
};

}  // namespace libminiinstaller
