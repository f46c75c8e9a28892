#include "lib/links/url_provider.h"

#include "lib/productconfig/product_table.h"

namespace libminiinstaller {

namespace {

const apputils::ILinkSystemInputs& RunningMachine() {
    static const apputils::SystemLinkInputs inputs;
    return inputs;
}

}  // namespace

URLProvider::URLProvider(const reg_utils::IProductInformation& product) : URLProvider(product, RunningMachine()) {}

URLProvider::URLProvider(const reg_utils::IProductInformation& product, const apputils::ILinkSystemInputs& inputs)
    : CURLProviderImpl(product, L"http", inputs) {
    RegisterLink(apputils::kDownloadLinkKey,
                 L"/go/download/" + productconfig::GetProductDownloadName(product.GetProduct()) + L"/file",
                 apputils::kDownloadLinkFlags);
}

std::wstring URLProvider::GetDownloadUrl(const apputils::QueryParameters& params) const {
    return BuildLink(apputils::kDownloadLinkKey, apputils::Place::None, params);
}

}  // namespace libminiinstaller
