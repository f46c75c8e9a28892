#pragma once
// The faces of the link provider: the family's generic link interface, the web-service links, and
// the installer's own addition, the package download link. Every operation builds a new address
// and leaves the provider unchanged; all run on the user-interface thread.

#include "lib/links/link_query.h"
#include "lib/links/link_table.h"

#include <string>

namespace productconfig {
class IServiceDomains;
}

namespace apputils {

// Links of the learning site, the cloud and the content library. The operations with two values
// send the first as "sa" and the second as "login".
class IWebServiceURLProvider {
public:
    virtual std::wstring GetLmsRegistrationUrl() const = 0;
    virtual std::wstring GetCloudRegistrationUrl() const = 0;
    virtual std::wstring GetContentLibraryForgotPasswordUrl() const = 0;
    virtual std::wstring GetContentLibrarySupportUrl() const = 0;
    virtual std::wstring GetContentLibraryFullServiceUrl(const std::wstring& serviceAccount, const std::wstring& login,
                                                         Place place) const = 0;
    virtual std::wstring GetContentLibraryRenewSubscriptionUrl(const std::wstring& serviceAccount,
                                                               const std::wstring& login, Place place) const = 0;
    virtual std::wstring GetContentLibraryBuySubscriptionUrl(const std::wstring& serviceAccount,
                                                             const std::wstring& login, Place place) const = 0;
    virtual std::wstring GetContentLibraryLearnMoreUrl() const = 0;
    virtual std::wstring GetContentLibraryCustomCharacterWizardUrl() const = 0;
    virtual std::wstring GetContentLibraryGetMoreFirstUrl() const = 0;
    virtual std::wstring GetContentLibraryGetMoreSecondUrl() const = 0;
    virtual ~IWebServiceURLProvider() = default;
};

class IURLProvider {
public:
    // The home page for kHomeLinkId (place and params unused), otherwise the row of `id` built with
    // place and params. Throws std::out_of_range "invalid map<K, T> key" for an id without a row,
    // and what AddQueryParameters throws.
    virtual std::wstring GetUrl(LinkId id, Place place, const QueryParameters& params) const = 0;
    // The sales region's support address.
    virtual std::wstring GetSupportEmail() const = 0;
    // A knowledge-base article; `topic` is sent as "topic".
    virtual std::wstring GetArticleUrl(const std::wstring& topic, Place place) const = 0;
    // Help with activating the product; `login` is sent as "login".
    virtual std::wstring GetActivationHelpUrl(const std::wstring& login, Place place) const = 0;
    // Upgrading the product; `item` is sent as "item".
    virtual std::wstring GetUpgradeUrl(const std::wstring& item, Place place) const = 0;
    // Buying the sub-product; sends "login" and "item".
    virtual std::wstring GetPurchaseUrl(const std::wstring& login, const std::wstring& item, Place place) const = 0;
    // The same object seen as the web-service provider.
    virtual const IWebServiceURLProvider& GetWebServiceUrlProvider() const = 0;
    // `url` with the caller's parameters only (no fixed ones).
    virtual std::wstring AddQueryParameters(const std::wstring& url, const QueryParameters& params) const = 0;
    // The endpoints of the sales region; owned by the provider.
    virtual const productconfig::IServiceDomains& GetServiceDomains() const = 0;
    // `url` with "ref" = `value`, unchanged when `value` is empty.
    virtual std::wstring AddRefParameter(const std::wstring& url, const std::wstring& value) const = 0;
    virtual ~IURLProvider() = default;
};

}  // namespace apputils

namespace libminiinstaller {

class IURLProvider : public apputils::IURLProvider {
public:
    // The product package's download address with `params` and no fixed parameters but those of
    // its row.
    virtual std::wstring GetDownloadUrl(const apputils::QueryParameters& params) const = 0;
};

}  // namespace libminiinstaller
