#pragma once
// The read-only description of the product being installed, built once at start-up and shared by
// reference. Immutable after construction: any thread may read it.

#include "lib/i18n/language_region.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_table.h"
#include "lib/productconfig/version_number.h"

#include <memory>
#include <string>

namespace reg_utils {

using productconfig::MajorMinorVersion;
using productconfig::ProductCode;
using productconfig::VersionNumber;

class CProductInformation;

class IProductInformation {
public:
    virtual ~IProductInformation() = default;

    virtual CProductInformation* Clone() const = 0;  // owned by the caller
    virtual bool IsBaseProduct() const = 0;
    virtual std::wstring GetFullName() const = 0;
    virtual std::wstring GetModuleProductName() const = 0;
    virtual std::wstring GetExtraText() const = 0;
    virtual std::wstring GetVersionString() const = 0;  // "9.7.0.23"
    virtual VersionNumber GetVersion() const = 0;
    virtual MajorMinorVersion GetMajorMinorVersion() const = 0;
    virtual std::wstring GetShortId() const = 0;
    virtual std::wstring GetRegistryKey() const = 0;          // below a root key the caller chooses
    virtual std::wstring GetIdentityRegistryKey() const = 0;  // likewise
    virtual std::wstring GetIdentityString() const = 0;
    virtual std::wstring GetLanguageCode() const = 0;    // two-letter code
    virtual std::wstring GetLanguageSuffix() const = 0;  // two-letter code, empty for English
    virtual ProductCode GetProduct() const = 0;
    virtual cvinfo::CorvaneLang GetLanguage() const = 0;
    virtual cvinfo::CorvaneRegion GetRegion() const = 0;
    // The next three throw std::runtime_error "invalid product" for a product that cannot be
    // configured, and cpsutils::error "unknown product" for a code without a row.
    virtual std::wstring GetPrefixedId() const = 0;
    virtual ProductCode GetSubProduct() const = 0;
    virtual std::wstring GetSubProductPrefixedId() const = 0;
    virtual std::wstring GetSubProductShortId() const = 0;
    virtual std::wstring GetSlug() const = 0;
    virtual bool GetFlag() const = 0;
};

// Makes the names under which a product keeps its registry data.
class IRegInfoFactory {
public:
    virtual ~IRegInfoFactory() = default;
    // `name`, a blank and `majorVersion` in decimal.
    virtual std::wstring MakeRegistryProductName(const std::wstring& name, std::int32_t majorVersion,
                                                 cvinfo::CorvaneLang language) const = 0;
    // An opaque id of the product's line and major version; may be empty.
    virtual std::wstring MakeIdentityString(const std::wstring& name, std::int32_t majorVersion,
                                            cvinfo::CorvaneLang language) const = 0;
};

class CRegInfoFactory : public IRegInfoFactory {
public:
    std::wstring MakeRegistryProductName(const std::wstring& name, std::int32_t majorVersion,
                                         cvinfo::CorvaneLang language) const override;
    // The name in lower case with every run of other characters than letters and digits turned
    // into one hyphen, then "-" and the major version: "corvane-suite-for-teams-9". Deterministic;
    // the language is not part of it, so all language builds of a version share it.
    std::wstring MakeIdentityString(const std::wstring& name, std::int32_t majorVersion,
                                    cvinfo::CorvaneLang language) const override;
};

class CProductInformation : public IProductInformation {
public:
    // Throws cpsutils::error "unknown product" when the configured product has no row.
    CProductInformation(const productconfig::ProductConfig& config, const IRegInfoFactory& factory);
    ~CProductInformation() override;
    CProductInformation& operator=(const CProductInformation&) = delete;

    CProductInformation* Clone() const override;
    bool IsBaseProduct() const override;
    std::wstring GetFullName() const override;
    std::wstring GetModuleProductName() const override;
    std::wstring GetExtraText() const override;
    std::wstring GetVersionString() const override;
    VersionNumber GetVersion() const override;
    MajorMinorVersion GetMajorMinorVersion() const override;
    std::wstring GetShortId() const override;
    std::wstring GetRegistryKey() const override;
    std::wstring GetIdentityRegistryKey() const override;
    std::wstring GetIdentityString() const override;
    std::wstring GetLanguageCode() const override;
    std::wstring GetLanguageSuffix() const override;
    ProductCode GetProduct() const override;
    cvinfo::CorvaneLang GetLanguage() const override;
    cvinfo::CorvaneRegion GetRegion() const override;
    std::wstring GetPrefixedId() const override;
    ProductCode GetSubProduct() const override;
    std::wstring GetSubProductPrefixedId() const override;
    std::wstring GetSubProductShortId() const override;
    std::wstring GetSlug() const override;
    bool GetFlag() const override;

private:
    struct State;
    CProductInformation(const CProductInformation& other);  // for Clone
    std::unique_ptr<State> state_;
};

}  // namespace reg_utils
