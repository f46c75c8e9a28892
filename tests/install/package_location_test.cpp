#include "install/package_location.h"

#include "lib/productconfig/product_information.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using cvinfo::CorvaneLang;
using libminiinstaller::CPackageLocation;

namespace {

reg_utils::CProductInformation Product(productconfig::ProductCode code, CorvaneLang language = CorvaneLang::English,
                                       productconfig::VersionNumber version = {9, 7, 0, 23}) {
    productconfig::ProductConfig config;
    config.product = config.subProduct = code;
    config.language = language;
    config.region = cvinfo::CorvaneRegion::Europe;
    config.moduleProductName = L"Corvane Web Setup";
    config.moduleProductVersion = version;
    return reg_utils::CProductInformation(config, reg_utils::CRegInfoFactory());
}

struct FileNameCase {
    productconfig::ProductCode product;
    CorvaneLang language;
    bool is64BitWindows;
    productconfig::VersionNumber version;
    const wchar_t* expected;
};

}  // namespace

TEST(PackageFileName, FollowsProductLanguagePlatformAndVersion) {
    const FileNameCase cases[] = {
        {14, CorvaneLang::English, false, {9, 7, 0, 23}, L"corvane_motion_studio_9_7_0.msi"},
        {14, CorvaneLang::English, true, {9, 7, 0, 23}, L"corvane_motion_studio_x64_9_7_0.msi"},
        {14, CorvaneLang::German, true, {9, 3, 2, 1004}, L"corvane_motion_studio_de_x64_9_3_2.msi"},
        {14, CorvaneLang::ChineseSimplified, false, {10, 0, 12, 5}, L"corvane_motion_studio_cn_10_0_12.msi"},
        // Studio has no package of its own for 64-bit Windows.
        {3, CorvaneLang::English, true, {9, 7, 0, 23}, L"corvane_studio_9_7_0.msi"},
        {2, CorvaneLang::French, true, {9, 7, 0, 23}, L"corvane_presenter_pro_fr_x64_9_7_0.msi"},
    };
    for (const auto& c : cases) {
        const auto product = Product(c.product, c.language, c.version);
        EXPECT_EQ(c.expected, CPackageLocation(product, L"", L"").BuildPackageFileName(c.is64BitWindows));
    }
}

TEST_F(TemporaryDirectory, TagsGoBeforeTheExtensionOnlyWhenBothAreSet) {
    const auto product = Product(14);
    const struct {
        const wchar_t* said;
        const wchar_t* gaid;
        const wchar_t* expected;
    } cases[] = {
        {L"1234", L"5678.90", L"corvane_motion_studio_9_7_0_1234_5678.90.msi"},
        {L"", L"5678.90", L"corvane_motion_studio_9_7_0.msi"},
        {L"1234", L"", L"corvane_motion_studio_9_7_0.msi"},
    };
    for (const auto& c : cases) {
        CPackageLocation location(product, c.said, c.gaid);
        EXPECT_EQ(c.expected, fs::path(location.GetPackagePath(false)).filename().wstring());
    }
}

TEST_F(TemporaryDirectory, OneFolderPerRunInsideTheMakersFolderRemovedAtTheEnd) {
    const auto product = Product(14);
    {
        CPackageLocation location(product, L"", L"");
        EXPECT_TRUE(Entries().empty()) << "no folder before the first call";
        const std::wstring first = location.GetPackagePath(false);
        EXPECT_EQ(first, location.GetPackagePath(false));
        EXPECT_EQ((temp_ / L"Corvane" / L"ReduRozidazad" / L"corvane_motion_studio_9_7_0.msi").wstring(), first);
        EXPECT_EQ(std::vector<std::wstring>{L"ReduRozidazad"}, Entries(L"Corvane"));

        // What the run leaves in its folder goes with it.
        std::ofstream(fs::path(first)) << "package";
        fs::create_directories(temp_ / L"Corvane" / L"ReduRozidazad" / L"sub");
        std::ofstream(temp_ / L"Corvane" / L"ReduRozidazad" / L"sub" / L"file") << "x";
    }
    EXPECT_TRUE(Entries(L"Corvane").empty());
}
