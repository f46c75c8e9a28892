// Every language's catalog, embedded as the program embeds its own, read by the program's reader.
#include "build_settings.h"
#include "lib/i18n/catalog.h"
#include "platform/service.h"
#include "platform/startup_services.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::vector<std::wstring> Ids(const libi18nlite::MessageMap& catalog) {
    std::vector<std::wstring> ids;
    for (const auto& entry : catalog) ids.push_back(entry.first);
    return ids;
}

}  // namespace

TEST(Catalogs, EveryLanguagesCatalogIsReadWithTheEnglishIdsAndNoEmptyText) {
    platform::IStartupServices& services = platform::Service<platform::IStartupServices>();
    std::vector<libi18nlite::MessageMap> catalogs;
    std::vector<std::wstring> englishIds;
    for (size_t i = 0; i < std::size(kBuildLanguages); ++i) {
        const std::string bytes = services.LoadRawData(::GetModuleHandleW(nullptr), kFirstCatalogResource + int(i));
        SCOPED_TRACE(testing::Message() << "language " << kBuildLanguages[i]);
        ASSERT_FALSE(bytes.empty());
        libi18nlite::MessageMap catalog;
        try {
            catalog = libi18nlite::ReadCatalog(bytes);
        } catch (const std::exception& error) {
            ADD_FAILURE() << "not read: " << error.what();
            continue;
        }
        EXPECT_FALSE(catalog.empty());
        for (const auto& entry : catalog) EXPECT_FALSE(entry.second.empty()) << "empty text";
        if (std::wstring(kBuildLanguages[i]) == L"en") englishIds = Ids(catalog);
        catalogs.push_back(std::move(catalog));
    }
    ASSERT_FALSE(englishIds.empty());
    for (const auto& catalog : catalogs) EXPECT_EQ(englishIds, Ids(catalog));
}
