#include "lib/links/url_provider.h"

#include "lib/productconfig/product_table.h"

namespace libminiinstaller {

URLProvider::URLProvider(const reg_utils::IProductInformation& product) : CURLProviderImpl(product, L"http") {
    RegisterLink(apputils::kDownloadLinkKey,
                 L"/go/download/" + productconfig::GetProductDownloadName(product.GetProduct()) + L"/file",
                 apputils::kDownloadLinkFlags);
}

std::wstring URLProvider::GetDownloadUrl(const apputils::QueryParameters& params) const {
    return BuildLink(apputils::kDownloadLinkKey, apputils::Place::None, params);
}

}  // namespace libminiinstaller
