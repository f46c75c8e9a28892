#include "install/temp_folder.h"

#include "platform/clock.h"
#include "platform/service.h"
#include "platform/text.h"
#include "support/fakes/clock.h"
#include "temporary_directory.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <stdexcept>
#include <string>
#include <vector>

namespace fs = std::filesystem;
using libminiinstaller::CreateFreshTempFolderPath;
using libminiinstaller::TempFolder;

TEST_F(TemporaryDirectory, LeftOverFolderLeadsToANumberedSibling) {
    fs::create_directories(temp_ / L"Corvane" / L"ReduRozidazad");
    std::ofstream(temp_ / L"Corvane" / L"ReduRozidazad" / L"old.msi") << "old";
    {
        TempFolder folder(CreateFreshTempFolderPath());
        const fs::path path = folder.path();
        EXPECT_EQ(temp_ / L"Corvane", path.parent_path());
        EXPECT_TRUE(std::regex_match(path.filename().string(), std::regex("ReduRozidazad[0-9]+")))
            << path.filename().string();
        EXPECT_TRUE(fs::is_directory(path));
    }
    EXPECT_EQ(std::vector<std::wstring>{L"ReduRozidazad"}, Entries(L"Corvane"));
    EXPECT_TRUE(fs::exists(temp_ / L"Corvane" / L"ReduRozidazad" / L"old.msi"));
}

// The numbers count on from the tick count, its top bit cleared; the folder and its first three
// numbers are taken.
TEST_F(TemporaryDirectory, NumberedCandidatesCountOnPastTakenNumbers) {
    FakeClock clock(0x80000000u + 1000);  // standing still
    const platform::ReplaceServiceForTesting<platform::IClock> stopped(clock);
    const fs::path makers = temp_ / L"Corvane";
    for (const wchar_t* taken : {L"ReduRozidazad", L"ReduRozidazad1000", L"ReduRozidazad1001", L"ReduRozidazad1002"}) {
        fs::create_directories(makers / taken);
    }
    EXPECT_EQ((makers / L"ReduRozidazad1003").wstring(), CreateFreshTempFolderPath());
}

TEST_F(TemporaryDirectory, BlockedMakersFolderLeadsToAFolderBesideIt) {
    std::ofstream(temp_ / L"Corvane") << "not a folder";
    {
        TempFolder folder(CreateFreshTempFolderPath());
        EXPECT_EQ((temp_ / L"CorvaneReduRozidazad").wstring(), folder.path());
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
