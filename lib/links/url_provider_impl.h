#pragma once
// The family's generic link provider over its primary face T (an IURLProvider or an interface
// derived from it): registers every row of the link table and implements both faces. Not copyable.

#include "lib/links/link_table.h"
#include "lib/links/url_provider_base.h"
#include "lib/links/url_provider_interfaces.h"

#include <string>

namespace apputils {

template <typename T>
class CURLProviderImpl : public T, public CURLProviderBase, public IWebServiceURLProvider {
public:
    CURLProviderImpl(const reg_utils::IProductInformation& product, const std::wstring& scheme)
        : CURLProviderBase(product, scheme), supportEmail_(ServiceDomains().GetSupportEmail()) {
        for (const LinkRow& row : kLinkTable) RegisterLink(row.key, row.pathTemplate, row.flags);
    }
    CURLProviderImpl(const CURLProviderImpl&) = delete;
    CURLProviderImpl& operator=(const CURLProviderImpl&) = delete;

    // IURLProvider
    std::wstring GetUrl(LinkId id, Place place, const QueryParameters& params) const override {
        if (id == kHomeLinkId) return GetHomeUrl();
        return BuildLink(GetLinkKey(id), place, params);
    }
    std::wstring GetSupportEmail() const override { return supportEmail_; }
    std::wstring GetArticleUrl(const std::wstring& topic, Place place) const override {
        return BuildLink(link_keys::kArticle, place, {{QueryKey::Topic, topic}});
    }
    std::wstring GetActivationHelpUrl(const std::wstring& login, Place place) const override {
        return BuildLink(link_keys::kActivationHelp, place, {{QueryKey::Login, login}});
    }
    std::wstring GetUpgradeUrl(const std::wstring& item, Place place) const override {
        return BuildLink(link_keys::kUpgrade, place, {{QueryKey::Item, item}});
    }
    std::wstring GetPurchaseUrl(const std::wstring& login, const std::wstring& item, Place place) const override {
        return BuildLink(link_keys::kPurchase, place, {{QueryKey::Login, login}, {QueryKey::Item, item}});
    }
    const IWebServiceURLProvider& GetWebServiceUrlProvider() const override { return *this; }
    std::wstring AddQueryParameters(const std::wstring& url, const QueryParameters& params) const override {
        return apputils::AddQueryParameters(url, params);
    }
    const productconfig::IServiceDomains& GetServiceDomains() const override { return ServiceDomains(); }
    std::wstring AddRefParameter(const std::wstring& url, const std::wstring& value) const override {
        return apputils::AddRefParameter(url, value);
    }

    // IWebServiceURLProvider
    std::wstring GetLmsRegistrationUrl() const override { return BuildLink(link_keys::kLmsRegistration, Place::None); }
    std::wstring GetCloudRegistrationUrl() const override {
        return BuildLink(link_keys::kCloudRegistration, Place::None);
    }
    std::wstring GetContentLibraryForgotPasswordUrl() const override {
        return BuildLink(link_keys::kContentLibraryForgotPassword, Place::None);
    }
    std::wstring GetContentLibrarySupportUrl() const override {
        return BuildLink(link_keys::kContentLibrarySupport, Place::None);
    }
    std::wstring GetContentLibraryFullServiceUrl(const std::wstring& serviceAccount, const std::wstring& login,
                                                 Place place) const override {
        return BuildServiceLink(link_keys::kContentLibraryFullService, serviceAccount, login, place);
    }
    std::wstring GetContentLibraryRenewSubscriptionUrl(const std::wstring& serviceAccount, const std::wstring& login,
                                                       Place place) const override {
        return BuildServiceLink(link_keys::kContentLibraryRenewSubscription, serviceAccount, login, place);
    }
    std::wstring GetContentLibraryBuySubscriptionUrl(const std::wstring& serviceAccount, const std::wstring& login,
                                                     Place place) const override {
        return BuildServiceLink(link_keys::kContentLibraryBuySubscription, serviceAccount, login, place);
    }
    std::wstring GetContentLibraryLearnMoreUrl() const override {
        return BuildLink(link_keys::kContentLibraryLearnMore, Place::None);
    }
    std::wstring GetContentLibraryCustomCharacterWizardUrl() const override {
        return BuildLink(link_keys::kContentLibraryCustomCharacterWizard, Place::None);
    }
    std::wstring GetContentLibraryGetMoreFirstUrl() const override {
        return BuildLink(link_keys::kContentLibraryGetMoreFirst, Place::None);
    }
    std::wstring GetContentLibraryGetMoreSecondUrl() const override {
        return BuildLink(link_keys::kContentLibraryGetMoreSecond, Place::None);
    }

private:
    std::wstring BuildServiceLink(const wchar_t* key, const std::wstring& serviceAccount, const std::wstring& login,
                                  Place place) const {
        return BuildLink(key, place, {{QueryKey::ServiceAccount, serviceAccount}, {QueryKey::Login, login}});
    }

    std::wstring supportEmail_;
};

}  // namespace apputils
