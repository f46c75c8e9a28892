#include "lib/links/url_provider_base.h"

#include "lib/links/machine_identifier.h"
#include "lib/productconfig/os_description.h"

#include <algorithm>
#include <cwchar>
#include <cwctype>
#include <stdexcept>
#include <vector>

namespace apputils {

namespace {

std::wstring ToLower(std::wstring text) {
    std::transform(text.begin(), text.end(), text.begin(), [](wchar_t c) { return std::towlower(c); });
    return text;
}

bool StartsWith(const std::wstring& text, const wchar_t* prefix) { return text.compare(0, std::wcslen(prefix), prefix) == 0; }

}  // namespace

CURLProviderBase::CURLProviderBase(const reg_utils::IProductInformation& product, const std::wstring& scheme)
    : serviceDomains_(productconfig::MakeServiceDomains(product.GetRegion())),
      homeIsFreePage_(productconfig::IsFreeProduct(product.GetProduct())),
      scheme_(scheme),
      host_(serviceDomains_->GetWebSiteHost()),
      productIdWithLanguage_(product.GetPrefixedId() + product.GetLanguageSuffix()),
      versionText_(product.GetVersionString()),
      productIdentity_(product.GetIdentityString()),
      productRegistryKey_(product.GetRegistryKey()),
      edition_(product.GetExtraText()),
      regionText_(ToLower(cvinfo::RegionName(product.GetRegion()))) {
    osDescription_ = productconfig::GetOsDescription();
    placeholders_[L"{SUB_PRODUCT_SHORT_ID}"] = product.GetSubProductShortId();
    placeholders_[L"{PRODUCT_SHORT_ID}"] = product.GetShortId();
    placeholders_[L"{PRODUCT_ID_LNG}"] = productIdWithLanguage_;
    placeholders_[L"{MM_VERSION}"] = productconfig::ToWString(product.GetMajorMinorVersion());
    placeholders_[L"{OPERATING_SYSTEM}"] = osDescription_;
}

CURLProviderBase::~CURLProviderBase() = default;

void CURLProviderBase::RegisterLink(const std::wstring& key, const std::wstring& pathTemplate, LinkFlags flags) {
    auto entry = std::make_unique<LinkEntry>();
    entry->pathTemplate = pathTemplate;
    entry->flags = flags;
    links_[key] = std::move(entry);
}

std::wstring CURLProviderBase::ComposeUrl(const std::wstring& path) const {
    if (StartsWith(path, L"http://") || StartsWith(path, L"https://")) return path;
    if (path.empty()) throw std::out_of_range("invalid string position");
    std::wstring url = scheme_ + L"://" + host_;
    if (path.front() != L'/') url += L'/';
    return url + path;
}

std::wstring CURLProviderBase::ExpandPlaceholders(const std::wstring& text) const {
    std::vector<const std::pair<const std::wstring, std::wstring>*> ordered;
    for (const auto& placeholder : placeholders_) ordered.push_back(&placeholder);
    std::stable_sort(ordered.begin(), ordered.end(),
                     [](const auto* a, const auto* b) { return a->first.size() > b->first.size(); });

    std::wstring result;
    std::size_t position = 0;
    while (position < text.size()) {
        const auto match = std::find_if(ordered.begin(), ordered.end(), [&](const auto* placeholder) {
            return text.compare(position, placeholder->first.size(), placeholder->first) == 0;
        });
        if (match == ordered.end()) {
            result += text[position++];
        } else {
            result += (*match)->second;
            position += (*match)->first.size();
        }
    }
    return result;
}

std::wstring CURLProviderBase::GetHomeUrl() const {
    return scheme_ + L"://" + host_ + (homeIsFreePage_ ? L"/go/free" : L"");
}

std::wstring CURLProviderBase::BuildLink(const std::wstring& key, Place place) const {
    return BuildLinkWith(key, place, nullptr);
}

std::wstring CURLProviderBase::BuildLink(const std::wstring& key, Place place, const QueryParameters& params) const {
    return BuildLinkWith(key, place, &params);
}

std::wstring CURLProviderBase::GetMachineIdentifier() const {
    return MakeMachineIdentifier(ReadMachineGuid(), productIdentity_);
}

std::wstring CURLProviderBase::BuildLinkWith(const std::wstring& key, Place place,
                                             const QueryParameters* params) const {
    const auto row = links_.find(key);
    const std::wstring path = row == links_.end() ? std::wstring() : row->second->pathTemplate;
    const LinkFlags flags = row == links_.end() ? 0 : row->second->flags;

    std::wstring url = ExpandPlaceholders(ComposeUrl(path));
    if (!(flags & LinkFlag::OmitProductAndVersion)) {
        url = AppendQueryParameter(url, L"p", productIdWithLanguage_);
        url = AppendQueryParameter(url, L"v", versionText_);
    }
    if (params) url = AddQueryParameters(url, *params);
    if (flags & LinkFlag::AddOs) url = AppendQueryParameter(url, L"os", osDescription_);
    if ((flags & LinkFlag::AddPp) && !ppValue_.empty()) url = AppendQueryParameter(url, L"pp", ppValue_);
    if ((flags & LinkFlag::AddEdition) && !edition_.empty()) url = AppendQueryParameter(url, L"edition", edition_);
    if ((flags & LinkFlag::AddRegion) && !regionText_.empty()) url = AppendQueryParameter(url, L"region", regionText_);
    if (!(flags & LinkFlag::OmitMachineId)) {
        const std::wstring machineIdentifier = GetMachineIdentifier();
        if (!machineIdentifier.empty()) url = AppendQueryParameter(url, L"hid", machineIdentifier);
    }
    if (!productRegistryKey_.empty() && !(flags & LinkFlag::OmitTrackingIds)) url = AddTrackingIds(url, productRegistryKey_);
    return AddRefParameter(url, GetPlaceName(place));
}

}  // namespace apputils
