#pragma once
// The data and the address building shared by every link provider: the rows, the placeholder
// values and the fixed parameter values, all settled at construction. User-interface thread only.

#include "lib/links/link_query.h"
#include "lib/productconfig/product_information.h"
#include "lib/productconfig/service_domains.h"

#include <map>
#include <memory>
#include <string>
#include <unordered_map>

namespace apputils {

struct LinkEntry {
    std::wstring pathTemplate;
    LinkFlags flags = 0;
};

class CURLProviderBase {
public:
    // Reads everything it needs from `product` and the machine's OS description now (the machine
    // GUID and the registry tracking ids are read again at every link that carries them). Throws
    // what the product information throws for a product without a row ("unknown product", "invalid
    // product") and "enum mapping failed: ..." for a region outside the three regions.
    CURLProviderBase(const reg_utils::IProductInformation& product, const std::wstring& scheme);
    ~CURLProviderBase();
    CURLProviderBase(const CURLProviderBase&) = delete;
    CURLProviderBase& operator=(const CURLProviderBase&) = delete;

    // The complete address of the row `key`: path, placeholders, then the fixed parameters its
    // flags choose, the caller's parameters (second form only), the machine identifier, the
    // registry tracking ids and "ref" for `place`. Throws std::out_of_range "invalid string
    // position" when no row has `key`, and what AddQueryParameters throws.
    std::wstring BuildLink(const std::wstring& key, Place place) const;
    std::wstring BuildLink(const std::wstring& key, Place place, const QueryParameters& params) const;

    // An absolute path ("http://", "https://") unchanged; otherwise scheme, "://", host and the
    // path, with one "/" between host and path when the path lacks it. Throws std::out_of_range
    // "invalid string position" for an empty path.
    std::wstring ComposeUrl(const std::wstring& path) const;

    // One left-to-right pass that replaces every placeholder by its value; inserted values are not
    // scanned again, unknown brace words stay.
    std::wstring ExpandPlaceholders(const std::wstring& text) const;

    // Scheme, "://" and host, followed by "/go/free" for the family's free products.
    std::wstring GetHomeUrl() const;

protected:
    // Stores the row under `key`, replacing a row stored there before. Only constructors call it.
    void RegisterLink(const std::wstring& key, const std::wstring& pathTemplate, LinkFlags flags);

    const productconfig::IServiceDomains& ServiceDomains() const { return *serviceDomains_; }

private:
    std::wstring BuildLinkWith(const std::wstring& key, Place place, const QueryParameters* params) const;
    std::wstring GetMachineIdentifier() const;

    std::unique_ptr<productconfig::IServiceDomains> serviceDomains_;
    bool homeIsFreePage_;
    std::wstring scheme_;
    std::wstring host_;
    std::wstring ppValue_;
    std::wstring productIdWithLanguage_;
    std::wstring versionText_;
    std::wstring osDescription_;
    std::wstring productIdentity_;  // with the machine GUID, the source of "hid"
    std::wstring productRegistryKey_;
    std::wstring edition_;
    std::wstring regionText_;
    std::map<std::wstring, std::wstring> placeholders_;
    std::unordered_map<std::wstring, std::unique_ptr<LinkEntry>> links_;
};

}  // namespace apputils
