#pragma once
// Shared pieces of the link tests: the machine as links see it, and product information for any
// configuration.

#include "lib/productconfig/product_information.h"
#include "platform/os_version.h"
#include "platform/service.h"
#include "support/fakes/os_version.h"
#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <memory>
#include <optional>
#include <string>

namespace links_test {

// The machine GUID every provider test uses, and the OS description of TestMachine.
inline constexpr wchar_t kMachineGuid[] = L"4c6f0b1e-7a2d-4f3e-9b8a-1c2d3e4f5a6b";
inline constexpr wchar_t kOsDescription[] = L"Windows 10 Pro  64-bit [Version: 10.0.19045]";

// 64-bit Windows whose registry holds the version values of kOsDescription (with `productName` in
// place of "Windows 10 Pro"), the machine GUID `machineGuid` (none when empty) and, below the
// maker's key of the current user, only what a test sets there. In place for as long as it lives.
class TestMachine {
public:
    explicit TestMachine(const std::wstring& machineGuid = kMachineGuid,
                         const std::wstring& productName = L"Windows 10 Pro");

    // Writes a tracking id ("SiteId", "GoogleAnalytics") below the product's registry key.
    void SetTrackingId(const reg_utils::IProductInformation& product, const std::wstring& name,
                       const std::wstring& text) const;

private:
    testing_support::ScratchKey keys_{HKEY_CURRENT_USER, L"LinkMachine"};
    testing_support::RegistryRedirect registry_;
    // The registry's values describe the machine; the version query is never needed.
    FakeOsVersion windows_{std::nullopt, true};
    platform::ReplaceServiceForTesting<platform::IOsVersion> installed_{windows_};
};

// Version 9.7.0.23, product and sub-product the same.
std::unique_ptr<reg_utils::CProductInformation> MakeProduct(productconfig::ProductCode product,
                                                             cvinfo::CorvaneRegion region, cvinfo::CorvaneLang language,
                                                             const std::wstring& extraText = L"");

}  // namespace links_test
