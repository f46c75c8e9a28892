#include "lib/productconfig/product_table.h"

#include "lib/cpsutils/include/error.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

using namespace productconfig;

// Invariants the rest of the installer relies on, whatever the family's product list holds.
TEST(ProductTable, RowsKeepTheirStructuralRules) {
    int configurable = 0, emptyIds = 0, differingAlternates = 0, standAlone = 0, bare = 0;
    std::set<std::wstring> shortIds;
    for (ProductCode code = 0; code <= 17; ++code) {
        const ProductRow& row = GetProductRow(code);
        EXPECT_EQ(code, row.code);
        const std::wstring shortId = row.shortId, slug = row.slug;
        if (shortId.empty()) {
            EXPECT_TRUE(slug.empty()) << code;
            ++emptyIds;
        } else {
            EXPECT_EQ(0u, slug.rfind(L"corvane-", 0)) << code;
            EXPECT_TRUE(shortIds.insert(shortId).second) << "duplicate short id of " << code;
            for (wchar_t c : shortId) EXPECT_FALSE(c >= L'A' && c <= L'Z') << code;
        }
        configurable += HasProductIdRow(code);
        differingAlternates += std::wstring(row.displayName) != row.alternateDisplayName;
        standAlone += row.nameStandsAlone;
        bare += row.bareId;
    }
    EXPECT_EQ(16, configurable);
    EXPECT_EQ(1, emptyIds);
    EXPECT_EQ(1, differingAlternates);
    EXPECT_GT(standAlone, 0);
    EXPECT_GT(bare, 0);
}

TEST(ProductTable, ConfigurationIdsMatchExactly) {
    EXPECT_EQ(14, ProductCodeFromId(L"motion_studio"));
    EXPECT_EQ(10, ProductCodeFromId(L"coursebay"));
    for (const wchar_t* id : {L"motion", L"motion_studio ", L"Motion_Studio", L"", L"reader"}) {
        try {
            ProductCodeFromId(id);
            ADD_FAILURE() << "accepted " << id;
        } catch (const std::runtime_error& error) {
            EXPECT_STREQ("invalid product", error.what()) << id;
        }
    }
}

TEST(ProductTable, UnknownCodeRaisesTheCommonError) {
    for (ProductCode code : {-1, 18}) {
        try {
            GetProductRow(code);
            ADD_FAILURE() << code;
        } catch (const cpsutils::error& error) {
            EXPECT_EQ(L"unknown product", error.message());
        }
    }
}

TEST(ProductTable, NamesAndIdsDerivedFromTheRow) {
    EXPECT_EQ(L"Corvane Motion Studio", GetProductFullName(14));
    EXPECT_EQ(L"Coursebay", GetProductFullName(10));  // stands alone
    EXPECT_EQ(L"Corvane Motion Studio 9", GetProductFullNameWithVersion(14, kProductVersionText));
    EXPECT_EQ(L"Coursebay 9", GetProductFullNameWithVersion(10, kProductVersionText));
    EXPECT_EQ(L"Software\\Corvane Solutions\\Corvane Motion Studio 9", GetProductRegistryKey(14, kProductVersionText));
    EXPECT_EQ(L"cvmotion", GetPrefixedProductId(14));
    EXPECT_EQ(L"coursebay", GetPrefixedProductId(10));  // bare id
    EXPECT_EQ(L"cv", GetPrefixedProductId(17));         // the row without short id
    EXPECT_EQ(L"screenrec", GetProductDownloadName(7));
    EXPECT_EQ(L"scrn", std::wstring(GetProductRow(7).shortId));
    EXPECT_EQ(L"motion", GetProductDownloadName(14));
    EXPECT_EQ(L"", GetProductDownloadName(17));
}

TEST(ProductTable, PropertiesFollowTheirCodeSets) {
    const std::set<ProductCode> free = {0, 4, 16}, powerPoint = {0, 1, 2, 5, 9, 12},
                                package64 = {0, 1, 2, 5, 9, 12, 14};
    for (ProductCode code = -1; code <= 18; ++code) {
        EXPECT_EQ(free.count(code) == 1, IsFreeProduct(code)) << code;
        EXPECT_EQ(powerPoint.count(code) == 1, ProductRequiresPowerPoint(code)) << code;
        EXPECT_EQ(package64.count(code) == 1, HasPackage64(code)) << code;
    }
}
