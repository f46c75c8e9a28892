#include "wizard/setup_wizard_base.h"

#include "lib/productconfig/product_table.h"
#include "platform/version_resource.h"
#include "wizard/file_name_tags.h"

namespace libminiinstaller {

namespace {

FileNameTags ReadOwnTags() { return ReadFileNameTags(platform::GetModuleFileNameOf(nullptr, MAX_PATH)); }

}  // namespace

SetupWizardBase::SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product)
    : SetupWizardBase(links, product, ReadOwnTags()) {}

SetupWizardBase::SetupWizardBase(const IURLProvider& links, const reg_utils::IProductInformation& product,
                                 const FileNameTags& tags)
    : links_(links), product_(product), tags_(tags), packageLocation_(product, tags_.said, tags_.gaid) {}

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

}  // namespace libminiinstaller
