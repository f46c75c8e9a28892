#pragma once
// The family's products: the configuration ids a build may name, the product rows with their
// names and ids, the fixed product properties, and the names derived from a row. The configuration
// ids are in product_ids.def.

#include <cstdint>
#include <string>
#include <string_view>

namespace productconfig {

// One product of the family, 0 to 17.
using ProductCode = std::int32_t;

// The version text shown after a product's name and used in its registry key and folder.
inline constexpr wchar_t kProductVersionText[] = L"9";

// The maker's key, below which the family keeps its products' keys and its switches; the caller
// chooses the root key.
inline constexpr wchar_t kMakerRegistryKey[] = L"Software\\Corvane Solutions\\";

struct ProductIdRow {
    std::wstring_view configurationId;  // what string-table entry 206 holds
    ProductCode code;
};

struct ProductRow {
    ProductCode code;
    const wchar_t* displayName;           // without the maker word
    const wchar_t* alternateDisplayName;  // feeds the identity string
    const wchar_t* shortId;               // lower case, used in web links; may be empty
    const wchar_t* slug;                  // "corvane-..." ; may be empty
    bool nameStandsAlone;                 // full name is the display name without "Corvane "
    bool bareId;                          // prefixed id is the short id without "cv"
};

// The code selected by a configuration id (exact, case-sensitive). Throws std::runtime_error
// "invalid product" when no row matches.
ProductCode ProductCodeFromId(std::wstring_view configurationId);
// The row of `code`. Throws cpsutils::error "unknown product" when there is none.
const ProductRow& GetProductRow(ProductCode code);
// True when `code` has a configuration id (the products a build can install).
bool HasProductIdRow(ProductCode code);

// "Corvane " + display name, or the display name alone for products that stand alone.
std::wstring GetProductFullName(ProductCode code);
// The full name, a blank and `version` ("Corvane Motion Studio 9").
std::wstring GetProductFullNameWithVersion(ProductCode code, const std::wstring& version);
// kMakerRegistryKey + GetProductFullNameWithVersion; the caller chooses the root key.
std::wstring GetProductRegistryKey(ProductCode code, const std::wstring& version);
// "cv" + short id, or the short id alone for rows with a bare id.
std::wstring GetPrefixedProductId(ProductCode code);
// The word in the product's package download link: its short id, except for the one product whose
// package is published under a longer download word.
std::wstring GetProductDownloadName(ProductCode code);

bool IsFreeProduct(ProductCode code);
bool ProductRequiresPowerPoint(ProductCode code);
bool HasPackage64(ProductCode code);

// Applies the stand-alone rule of GetProductFullName to any name of the row.
std::wstring WithMakerWord(const ProductRow& row, const std::wstring& name);

}  // namespace productconfig
