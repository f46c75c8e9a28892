#include "wizard/setup_wizard_base.h"

#include "lib/i18n/language_region.h"
#include "platform/text.h"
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
    : links_(links), product_(product), gaid_(tags.gaid), said_(tags.said), packageLocation_(product, said_, gaid_) {}

apputils::QueryParameters SetupWizardBase::GetBaseQueryParams() const {
    apputils::QueryParameters params;
    if (!gaid_.empty()) params[apputils::QueryKey::Gaid] = gaid_;
    if (!said_.empty()) params[apputils::QueryKey::Said] = said_;
    params[apputils::QueryKey::Region] = platform::LowerCase(cvinfo::RegionName(product_.GetRegion()));
    return params;
}

}  // namespace libminiinstaller
