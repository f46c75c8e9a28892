#include "lib/productconfig/service_domains.h"

namespace productconfig {

namespace {

using cvinfo::CorvaneRegion;

struct RegionalValue {
    CorvaneRegion region;
    const wchar_t* value;
};

// Every host and address of the family's deployments. The web site has no European deployment,
// and the content library one for all regions.
constexpr wchar_t kInternationalWebSite[] = L"www.corvane.example";
constexpr wchar_t kRussianWebSite[] = L"ru.corvane.example";
constexpr wchar_t kContentLibrary[] = L"library.corvane.example";
constexpr RegionalValue kLearningSites[] = {
    {CorvaneRegion::Global, L"learn.corvane.example"},
    {CorvaneRegion::Russia, L"learn.ru.corvane.example"},
    {CorvaneRegion::Europe, L"learn.eu.corvane.example"},
};
constexpr RegionalValue kCloudSites[] = {
    {CorvaneRegion::Global, L"cloud.corvane.example"},
    {CorvaneRegion::Russia, L"cloud.ru.corvane.example"},
    {CorvaneRegion::Europe, L"cloud.eu.corvane.example"},
};
constexpr RegionalValue kSupportAddresses[] = {
    {CorvaneRegion::Global, L"support@corvane.example"},
    {CorvaneRegion::Russia, L"support.ru@corvane.example"},
    {CorvaneRegion::Europe, L"support.eu@corvane.example"},
};

template <size_t N>
std::wstring Lookup(const RegionalValue (&table)[N], CorvaneRegion region) {
    for (const auto& entry : table) {
        if (entry.region == region) return entry.value;
    }
    cvinfo::ThrowEnumMappingError(cvinfo::kRegionTypeName, cvinfo::kWideStringTypeName);
}

}  // namespace

std::wstring ServiceDomains::GetWebSiteHost() const {
    return region_ == CorvaneRegion::Russia ? kRussianWebSite : kInternationalWebSite;
}
std::wstring ServiceDomains::GetLearningSiteHost() const { return Lookup(kLearningSites, region_); }
std::wstring ServiceDomains::GetCloudSiteHost() const { return Lookup(kCloudSites, region_); }
std::wstring ServiceDomains::GetContentLibraryHost() const { return kContentLibrary; }
std::wstring ServiceDomains::GetSupportEmail() const { return Lookup(kSupportAddresses, region_); }

IServiceDomains* MakeServiceDomains(cvinfo::CorvaneRegion region) { return new ServiceDomains(region); }

}  // namespace productconfig
