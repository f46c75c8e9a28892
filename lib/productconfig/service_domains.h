#pragma once
// The family's hosts and support addresses for the build's sales region. Immutable: any thread
// may call it.

#include "lib/i18n/language_region.h"

#include <string>

namespace productconfig {

class IServiceDomains {
public:
    virtual ~IServiceDomains() = default;
    virtual IServiceDomains* Clone() const = 0;  // owned by the caller
    // Bare host names: no scheme, no path, no trailing slash.
    virtual std::wstring GetWebSiteHost() const = 0;
    // Learning site, cloud site and support address throw the enumeration-mapping error for a
    // region value outside the three regions.
    virtual std::wstring GetLearningSiteHost() const = 0;
    virtual std::wstring GetCloudSiteHost() const = 0;
    virtual std::wstring GetContentLibraryHost() const = 0;
    virtual std::wstring GetSupportEmail() const = 0;
};

class ServiceDomains : public IServiceDomains {
public:
    explicit ServiceDomains(cvinfo::CorvaneRegion region) : region_(region) {}
    IServiceDomains* Clone() const override { return new ServiceDomains(region_); }
    std::wstring GetWebSiteHost() const override;
    std::wstring GetLearningSiteHost() const override;
    std::wstring GetCloudSiteHost() const override;
    std::wstring GetContentLibraryHost() const override;
    std::wstring GetSupportEmail() const override;

private:
    cvinfo::CorvaneRegion region_;
};

// A new ServiceDomains for `region`, owned by the caller.
IServiceDomains* MakeServiceDomains(cvinfo::CorvaneRegion region);

}  // namespace productconfig
