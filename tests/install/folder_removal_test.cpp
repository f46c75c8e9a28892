#include "install/folder_removal.h"

#include "support/wine_paths.h"

#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

// Made by the ctest fixture planted_link from the Linux side (Wine cannot make a link itself):
// run\link is a symbolic link to target, which holds keep.txt. Wine shows a symbolic link to a
// folder as a folder with FILE_ATTRIBUTE_REPARSE_POINT; entering it and deleting what is inside
// deletes the target's files. Wine cannot remove the link itself (RemoveDirectoryW answers
// ERROR_DIR_NOT_EMPTY for it, measured), so the link, and the folder around it, stay here.
TEST(FolderRemoval, LinkInsideIsNotEntered) {
    const fs::path scene = OnDriveZ(CORVANE_LINK_SCENE);
    const DWORD linkAttributes = ::GetFileAttributesW((scene / L"run" / L"link").c_str());
    ASSERT_NE(INVALID_FILE_ATTRIBUTES, linkAttributes) << "made by the fixture planted_link";
    ASSERT_EQ(static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT),
              linkAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT));
    fs::create_directories(scene / L"run" / L"own");
    std::ofstream(scene / L"run" / L"own" / L"package.msi") << "package";

    libminiinstaller::RemoveFolderTree((scene / L"run").wstring());

    EXPECT_TRUE(fs::exists(scene / L"target" / L"keep.txt"));
    EXPECT_FALSE(fs::exists(scene / L"run" / L"own"));
}
