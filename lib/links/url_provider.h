#pragma once
// The installer's link provider: the family's links plus the product package's download link,
// all on the sales region's web site over plain HTTP. Built once at start-up after the product
// information and destroyed before it; user-interface thread only.

#include "lib/links/url_provider_impl.h"

namespace libminiinstaller {

class URLProvider : public apputils::CURLProviderImpl<IURLProvider> {
public:
    // Over the running machine: its OS description now, its machine GUID at every link.
    explicit URLProvider(const reg_utils::IProductInformation& product);

    std::wstring GetDownloadUrl(const apputils::QueryParameters& params) const override;
};

}  // namespace libminiinstaller
