#pragma once
// Shared pieces of the link tests: fixed machine facts, product information for any
// configuration, and a guard over the real tracking-id values of a product's registry key.

#include "lib/links/link_system_inputs.h"
#include "lib/productconfig/product_information.h"

#include <windows.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace links_test {

// The machine GUID every provider test uses, and the OS description.
inline constexpr wchar_t kMachineGuid[] = L"4c6f0b1e-7a2d-4f3e-9b8a-1c2d3e4f5a6b";
inline constexpr wchar_t kOsDescription[] = L"Windows 10 Pro  64-bit [Version: 10.0.19045]";

class FixedLinkInputs : public apputils::ILinkSystemInputs {
public:
    explicit FixedLinkInputs(std::wstring os = kOsDescription, std::wstring machineGuid = kMachineGuid)
        : os_(std::move(os)), machineGuid_(std::move(machineGuid)) {}
    std::wstring GetOsDescription() const override { return os_; }
    std::wstring ReadMachineGuid() const override { return machineGuid_; }

private:
    std::wstring os_;
    std::wstring machineGuid_;
};

// Version 9.7.0.23, product and sub-product the same.
std::unique_ptr<reg_utils::CProductInformation> MakeProduct(productconfig::ProductCode product,
                                                             cvinfo::CorvaneRegion region, cvinfo::CorvaneLang language,
                                                             const std::wstring& extraText = L"");

// Takes the values "SiteId" and "GoogleAnalytics" of HKEY_CURRENT_USER\<keyPath> away for the
// test's duration and puts back exactly what was there (values, and keys the test created).
class TrackingIdsGuard {
public:
    explicit TrackingIdsGuard(std::wstring keyPath);
    ~TrackingIdsGuard();
    TrackingIdsGuard(const TrackingIdsGuard&) = delete;
    TrackingIdsGuard& operator=(const TrackingIdsGuard&) = delete;

    void Set(const std::wstring& name, const std::wstring& text) const;

private:
    struct SavedValue {
        std::wstring name;
        DWORD type = 0;
        std::vector<BYTE> data;
    };
    void DeleteValues() const;

    std::wstring keyPath_;
    std::vector<std::wstring> createdKeys_;  // deepest last
    std::vector<SavedValue> saved_;
};

}  // namespace links_test
