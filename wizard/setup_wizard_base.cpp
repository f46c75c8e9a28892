#include "wizard/setup_wizard_base.h"

#include "lib/productconfig/product_table.h"
#include "lib/productconfig/system_probes.h"
#include "platform/version_resource.h"
#include "wizard/default_install_dir.h"
#include "wizard/file_name_tags.h"
#include "wizard/install_dir_rules.h"

namespace libminiinstaller {

namespace {

FileNameTags ReadOwnTags() { return ReadFileNameTags(platform::GetModuleFileNameOf(nullptr, MAX_PATH)); }

}  // namespace

SetupWizardBase::SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product)
    : SetupWizardBase(links, product, ReadOwnTags()) {}

SetupWizardBase::SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product,
                                 const FileNameTags& tags)
    : links_(links), product_(product), tags_(tags), packageLocation_(product, tags_.said, tags_.gaid) {
    const DefaultInstallDir defaultDir = FindDefaultInstallDir(product_.GetProduct());
    defaultDir_ = defaultDir.folder;
    installDirRegistered_ = defaultDir.registered;
    installDir_ = defaultDir_;
}

apputils::QueryParameters SetupWizardBase::GetBaseQueryParams() const {
    return BaseQueryParams(tags_, product_.GetRegion());
}

RequestLinkInputs SetupWizardBase::GetRequestLinkInputs() const {
    RequestLinkInputs inputs;
    inputs.tags = tags_;
    inputs.region = product_.GetRegion();
    inputs.language = product_.GetLanguage();
    inputs.product = product_.GetProduct();
    inputs.version = productconfig::kProductVersionText;
    return inputs;
}

InstallChoice SetupWizardBase::GetInstallChoice() const {
    return {installDir_, IsInstallDirChanged(defaultDir_, installDir_), installDirRegistered_};
}

const PackageSource& SetupWizardBase::GetPackage() {
    if (!package_) {
        const bool windows64 = productconfig::IsWow64();
        PackageSource package;
        package.address = PackageLink(links_, GetRequestLinkInputs(), windows64);
        package.path = packageLocation_.GetPackagePath(windows64);
        package_ = std::move(package);
    }
    return *package_;
}

}  // namespace libminiinstaller
