#include "link_test_support.h"

#include "platform/registry.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace links_test {

namespace {

constexpr const wchar_t* kTrackingValueNames[] = {L"SiteId", L"GoogleAnalytics"};

bool KeyExists(const std::wstring& path) {
    platform::UniqueRegKey key;
    return platform::OpenRegistryKey(HKEY_CURRENT_USER, path, platform::kRegistryRead, key) == ERROR_SUCCESS;
}

platform::UniqueRegKey OpenForWriting(const std::wstring& path) {
    platform::UniqueRegKey key;
    if (platform::CreateRegistryKey(HKEY_CURRENT_USER, path, platform::kRegistryReadWrite, key) != ERROR_SUCCESS)
        throw std::runtime_error("cannot open the product's registry key");
    return key;
}

}  // namespace

std::unique_ptr<reg_utils::CProductInformation> MakeProduct(productconfig::ProductCode product,
                                                             cvinfo::CorvaneRegion region, cvinfo::CorvaneLang language,
                                                             const std::wstring& extraText) {
    productconfig::ProductConfig config;
    config.product = config.subProduct = product;
    config.region = region;
    config.language = language;
    config.extraText = extraText;
    config.moduleProductName = L"Corvane Web Setup";
    config.moduleProductVersion = {9, 7, 0, 23};
    return std::make_unique<reg_utils::CProductInformation>(config, reg_utils::CRegInfoFactory());
}

TrackingIdsGuard::TrackingIdsGuard(std::wstring keyPath) : keyPath_(std::move(keyPath)) {
    for (std::size_t end = keyPath_.find(L'\\'); ; end = keyPath_.find(L'\\', end + 1)) {
        const std::wstring level = keyPath_.substr(0, end);
        if (!KeyExists(level)) createdKeys_.push_back(level);
        if (end == std::wstring::npos) break;
    }
    const platform::UniqueRegKey key = OpenForWriting(keyPath_);
    for (const wchar_t* name : kTrackingValueNames) {
        SavedValue value;
        value.name = name;
        DWORD size = 0;
        if (platform::QueryRegistryValue(key.get(), name, value.type, nullptr, size) != ERROR_SUCCESS) continue;
        value.data.resize(size);
        if (platform::QueryRegistryValue(key.get(), name, value.type, value.data.data(), size) == ERROR_SUCCESS)
            saved_.push_back(value);
    }
    DeleteValues();
}

TrackingIdsGuard::~TrackingIdsGuard() {
    DeleteValues();
    {
        const platform::UniqueRegKey key = OpenForWriting(keyPath_);
        for (const SavedValue& value : saved_) {
            EXPECT_EQ(ERROR_SUCCESS, platform::SetRegistryValue(key.get(), value.name, value.type, value.data.data(),
                                                                static_cast<DWORD>(value.data.size())));
        }
    }
    for (auto level = createdKeys_.rbegin(); level != createdKeys_.rend(); ++level) {
        EXPECT_EQ(ERROR_SUCCESS, ::RegDeleteKeyW(HKEY_CURRENT_USER, level->c_str()));
    }
}

void TrackingIdsGuard::Set(const std::wstring& name, const std::wstring& text) const {
    const platform::UniqueRegKey key = OpenForWriting(keyPath_);
    if (platform::SetRegistryValue(key.get(), name, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                                   static_cast<DWORD>((text.size() + 1) * sizeof(wchar_t))) != ERROR_SUCCESS)
        throw std::runtime_error("cannot write a tracking id");
}

void TrackingIdsGuard::DeleteValues() const {
    const platform::UniqueRegKey key = OpenForWriting(keyPath_);
    for (const wchar_t* name : kTrackingValueNames) platform::DeleteRegistryValue(key.get(), name);
}

}  // namespace links_test
