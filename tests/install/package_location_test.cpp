#include "install/package_location.h"

#include "lib/productconfig/product_information.h"
#include "lib/wine_paths.h"
#include "platform/clock.h"
#include "platform/text.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using cvinfo::CorvaneLang;
using libminiinstaller::CPackageLocation;
using libminiinstaller::TempFolder;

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

// A tick count that stands still.
class StoppedClock : public platform::IClock {
public:
    explicit StoppedClock(DWORD ticks) : ticks_(ticks) {}
    DWORD GetTickCount() override { return ticks_; }

private:
    DWORD ticks_;
};

struct FileNameCase {
    productconfig::ProductCode product;
    CorvaneLang language;
    bool is64BitWindows;
    productconfig::VersionNumber version;
    const wchar_t* expected;
};

// The process's temporary directory points into a folder of its own for each test, so that the
// tests see exactly what the code made there. Its name has letters outside ASCII and outside the
// ANSI code page, as a user's name may.
class TemporaryDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t current[MAX_PATH];
        ::GetCurrentDirectoryW(MAX_PATH, current);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        temp_ = fs::path(current) / L"package-location-scratch" / fs::path(test->name()) / L"Jürgen Дмитрий";
        fs::remove_all(temp_);
        fs::create_directories(temp_);
        ::SetEnvironmentVariableW(L"TMP", temp_.c_str());
        ::SetEnvironmentVariableW(L"TEMP", temp_.c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        fs::remove_all(temp_, ignored);
    }

    // Names of what the temporary directory holds (one level, or below `relative`).
    std::vector<std::wstring> Entries(const fs::path& relative = {}) const {
        std::vector<std::wstring> names;
        for (const auto& entry : fs::directory_iterator(temp_ / relative)) names.push_back(entry.path().filename().wstring());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path temp_;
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

TEST_F(TemporaryDirectory, LeftOverFolderLeadsToANumberedSibling) {
    fs::create_directories(temp_ / L"Corvane" / L"ReduRozidazad");
    std::ofstream(temp_ / L"Corvane" / L"ReduRozidazad" / L"old.msi") << "old";
    const auto product = Product(14);
    {
        CPackageLocation location(product, L"", L"");
        const fs::path folder = fs::path(location.GetPackagePath(false)).parent_path();
        EXPECT_EQ(temp_ / L"Corvane", folder.parent_path());
        EXPECT_TRUE(std::regex_match(folder.filename().string(), std::regex("ReduRozidazad[0-9]+")))
            << folder.filename().string();
        EXPECT_TRUE(fs::is_directory(folder));
    }
    EXPECT_EQ(std::vector<std::wstring>{L"ReduRozidazad"}, Entries(L"Corvane"));
    EXPECT_TRUE(fs::exists(temp_ / L"Corvane" / L"ReduRozidazad" / L"old.msi"));
}

// The numbers count on from the tick count, its top bit cleared; the folder and its first three
// numbers are taken.
TEST_F(TemporaryDirectory, NumberedCandidatesCountOnPastTakenNumbers) {
    StoppedClock clock(0x80000000u + 1000);
    const platform::ReplaceServiceForTesting<platform::IClock> stopped(clock);
    const fs::path makers = temp_ / L"Corvane";
    for (const wchar_t* taken : {L"ReduRozidazad", L"ReduRozidazad1000", L"ReduRozidazad1001", L"ReduRozidazad1002"}) {
        fs::create_directories(makers / taken);
    }
    EXPECT_EQ((makers / L"ReduRozidazad1003").wstring(), libminiinstaller::CreateFreshTempFolderPath());
}

TEST_F(TemporaryDirectory, BlockedMakersFolderLeadsToAFolderBesideIt) {
    std::ofstream(temp_ / L"Corvane") << "not a folder";
    const auto product = Product(14);
    {
        CPackageLocation location(product, L"", L"");
        EXPECT_EQ((temp_ / L"CorvaneReduRozidazad" / L"corvane_motion_studio_9_7_0.msi").wstring(),
                  location.GetPackagePath(false));
    }
    EXPECT_EQ(std::vector<std::wstring>{L"Corvane"}, Entries());
}

TEST_F(TemporaryDirectory, FolderThatCannotBeMadeIsReportedWithItsPath) {
    const fs::path file = temp_ / L"occupied";
    std::ofstream(file) << "a file";
    try {
        TempFolder folder(file.wstring());
        FAIL() << "a file is not a folder";
    } catch (const std::runtime_error& error) {
        // UTF-8, as the top-level handler reads every narrow text.
        EXPECT_EQ(L"Failed to create temporary folder" + file.wstring(), platform::Utf8ToWide(error.what()));
    }
    EXPECT_TRUE(fs::is_regular_file(file)) << "the file in the way is left alone";
}

TEST_F(TemporaryDirectory, MovedFolderIsRemovedOnlyByItsLastOwner) {
    const fs::path earlier = temp_ / L"earlier";
    const fs::path moved = temp_ / L"moved";
    TempFolder target(earlier.wstring());
    {
        TempFolder source(moved.wstring());
        target = std::move(source);
        EXPECT_TRUE(source.path().empty());
    }
    EXPECT_FALSE(fs::exists(earlier)) << "the folder the target owned before goes at the move";
    EXPECT_TRUE(fs::is_directory(moved)) << "the moved-from object owns nothing";
    EXPECT_EQ(moved.wstring(), target.path());
}

// Made by the ctest fixture planted_link from the Linux side (Wine cannot make a link itself):
// run\link is a symbolic link to target, which holds keep.txt. Wine shows a symbolic link to a
// folder as a folder with FILE_ATTRIBUTE_REPARSE_POINT; entering it and deleting what is inside
// deletes the target's files. Wine cannot remove the link itself (RemoveDirectoryW answers
// ERROR_DIR_NOT_EMPTY for it, measured), so the link, and the folder around it, stay here.
TEST(TempFolderRemoval, LinkInsideIsNotEntered) {
    const fs::path scene = OnDriveZ(CORVANE_LINK_SCENE);
    const DWORD linkAttributes = ::GetFileAttributesW((scene / L"run" / L"link").c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, linkAttributes) << "made by the fixture planted_link";
    ASSERT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              linkAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    fs::create_directories(scene / L"run" / L"own");
    std::ofstream(scene / L"run" / L"own" / L"package.msi") << "package";

    { TempFolder folder((scene / L"run").wstring()); }

    EXPECT_TRUE(fs::exists(scene / L"target" / L"keep.txt"));
    EXPECT_FALSE(fs::exists(scene / L"run" / L"own"));
}
