// Which folder dialog the install-folder page shows and where it opens, against a played shell and
// file system.
#include "wizard/folder_browser.h"

#include "support/fakes/folder_browser.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <cstring>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using libminiinstaller::BrowseForFolder;
using libminiinstaller::JunctionTarget;
using libminiinstaller::LegacyBrowserFlags;
using libminiinstaller::MountPointTarget;
using Dialog = FakeFolderBrowser::Dialog;

const HWND kOwner = reinterpret_cast<HWND>(0x1234);
constexpr UINT kOnlyFolders = BIF_RETURNONLYFSDIRS;
constexpr UINT kOnlyFoldersEditable = BIF_RETURNONLYFSDIRS | BIF_EDITBOX | BIF_NEWDIALOGSTYLE;

// Reparse data as the system returns it: the 16-byte header, then the substitute name at
// `nameOffset` past it and the print name after that. `cut` bytes are dropped from the end.
std::vector<BYTE> ReparseData(DWORD tag, const std::wstring& substituteName, WORD nameOffset = 0, size_t cut = 0) {
    const std::wstring printName = L"shown";
    const WORD nameBytes = static_cast<WORD>(substituteName.size() * sizeof(wchar_t));
    const WORD printBytes = static_cast<WORD>(printName.size() * sizeof(wchar_t));
    const WORD header[6] = {static_cast<WORD>(8 + nameOffset + nameBytes + printBytes), 0, nameOffset, nameBytes,
                            static_cast<WORD>(nameOffset + nameBytes), printBytes};
    std::vector<BYTE> data(4 + sizeof(header) + nameOffset + nameBytes + printBytes, 0xCC);
    std::memcpy(data.data(), &tag, 4);
    std::memcpy(data.data() + 4, header, sizeof(header));
    std::memcpy(data.data() + 16 + nameOffset, substituteName.data(), nameBytes);
    std::memcpy(data.data() + 16 + nameOffset + nameBytes, printName.data(), printBytes);
    data.resize(data.size() - cut);
    return data;
}

TEST(FolderBrowser, MountPointTargetReadsTheSubstituteName) {
    const struct {
        const char* name;
        std::vector<BYTE> data;
        const wchar_t* target;
    } cases[] = {
        {"junction: the prefix goes", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Real Folder"),
         L"D:\\Real Folder"},
        {"name without the prefix stays whole", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"D:\\Elsewhere"),
         L"D:\\Elsewhere"},
        {"name at an offset", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\E:\\x", 6), L"E:\\x"},
        {"outside ASCII", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\C:\\\u00DCbersicht \u4E2D"),
         L"C:\\\u00DCbersicht \u4E2D"},
        {"symbolic link", ReparseData(IO_REPARSE_TAG_SYMLINK, L"\\??\\D:\\Real"), L""},
        {"name runs past the data", ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Real", 0, 12), L""},
        {"shorter than the header", std::vector<BYTE>(10, 0), L""},
        {"nothing read", {}, L""},
    };
    for (const auto& c : cases) EXPECT_EQ(c.target, MountPointTarget(c.data)) << c.name;
}

TEST(FolderBrowser, OnlyAJunctionHasATarget) {
    const std::wstring folder = L"C:\\Program Files\\Corvane";
    const struct {
        const char* name;
        bool exists;
        DWORD attributes;
        bool found;
        DWORD tag;
        const wchar_t* target;
        bool read;
    } cases[] = {
        {"missing folder", false, 0, false, 0, L"", false},
        {"plain folder", true, FILE_ATTRIBUTE_DIRECTORY, true, 0, L"", false},
        {"junction", true, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, true, IO_REPARSE_TAG_MOUNT_POINT,
         L"D:\\Target", true},
        {"symbolic link", true, FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT, true, IO_REPARSE_TAG_SYMLINK,
         L"", false},
        {"reparse point not found by name", true, FILE_ATTRIBUTE_REPARSE_POINT, false, 0, L"", false},
    };
    for (const auto& c : cases) {
        FakeFolderBrowser system;
        if (c.exists) system.attributes[folder] = c.attributes;
        if (c.found) system.reparseTags[folder] = c.tag;
        system.reparseData[folder] = ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Target");
        EXPECT_EQ(c.target, JunctionTarget(system, folder)) << c.name;
        EXPECT_EQ(c.read, !system.reparseReads.empty()) << c.name;
    }
}

TEST(FolderBrowser, JunctionWhoseTargetCannotBeReadHasNone) {
    FakeFolderBrowser system;
    system.attributes[L"C:\\j"] = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    system.reparseTags[L"C:\\j"] = IO_REPARSE_TAG_MOUNT_POINT;
    EXPECT_EQ(L"", JunctionTarget(system, L"C:\\j"));
}

TEST(FolderBrowser, OlderBrowserGetsTheEditBoxFromShellVersionFive) {
    EXPECT_EQ(kOnlyFolders, LegacyBrowserFlags(4));
    EXPECT_EQ(kOnlyFoldersEditable, LegacyBrowserFlags(5));
    EXPECT_EQ(kOnlyFoldersEditable, LegacyBrowserFlags(6));
}

// A shell with the file dialog and a junction at C:\Link leading to D:\Real.
FakeFolderBrowser ShellWithJunction() {
    FakeFolderBrowser system;
    system.attributes[L"C:\\Link"] = FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT;
    system.reparseTags[L"C:\\Link"] = IO_REPARSE_TAG_MOUNT_POINT;
    system.reparseData[L"C:\\Link"] = ReparseData(IO_REPARSE_TAG_MOUNT_POINT, L"\\??\\D:\\Real");
    system.attributes[L"C:\\Plain"] = FILE_ATTRIBUTE_DIRECTORY;
    system.choose = [](const std::wstring& folder) { return folder + L"\\Chosen"; };
    return system;
}

TEST(FolderBrowser, FileDialogOpensAtAJunctionsTarget) {
    const struct {
        const char* name;
        const wchar_t* initialFolder;
        const wchar_t* openedAt;
    } cases[] = {
        {"junction", L"C:\\Link", L"D:\\Real"},
        {"plain folder", L"C:\\Plain", L"C:\\Plain"},
        {"missing folder", L"C:\\Missing", L"C:\\Missing"},
        {"no folder", L"", L""},
    };
    for (const auto& c : cases) {
        FakeFolderBrowser system = ShellWithJunction();
        EXPECT_EQ(std::wstring(c.openedAt) + L"\\Chosen", BrowseForFolder(system, L"Pick", kOwner, c.initialFolder))
            << c.name;
        ASSERT_EQ(1u, system.shown.size()) << c.name;
        EXPECT_EQ(Dialog::File, system.shown[0].dialog) << c.name;
        EXPECT_EQ(L"Pick", system.shown[0].title) << c.name;
        EXPECT_EQ(kOwner, system.shown[0].owner) << c.name;
        EXPECT_EQ(c.openedAt, system.shown[0].folder) << c.name;
    }
}

TEST(FolderBrowser, CancelledFileDialogIsTheAnswer) {
    FakeFolderBrowser system = ShellWithJunction();
    system.choose = nullptr;
    EXPECT_EQ(L"", BrowseForFolder(system, L"Pick", kOwner, L"C:\\Plain"));
    ASSERT_EQ(1u, system.shown.size());
    EXPECT_EQ(Dialog::File, system.shown[0].dialog);
}

TEST(FolderBrowser, OlderBrowserWithoutTheFileDialogOpensAtTheFolderItself) {
    const struct {
        const char* name;
        bool itemFromParsingName;
        bool fileDialogCreated;
        DWORD shellVersion;
        UINT flags;
    } cases[] = {
        {"shell before Windows Vista", false, true, 6, kOnlyFoldersEditable},
        {"file dialog cannot be created", true, false, 6, kOnlyFoldersEditable},
        {"shell before version 5", false, true, 4, kOnlyFolders},
    };
    for (const auto& c : cases) {
        FakeFolderBrowser system = ShellWithJunction();
        system.shellHasItemFromParsingName = c.itemFromParsingName;
        system.fileDialogCreated = c.fileDialogCreated;
        system.shellMajorVersion = c.shellVersion;
        EXPECT_EQ(L"C:\\Link\\Chosen", BrowseForFolder(system, L"Pick", kOwner, L"C:\\Link")) << c.name;
        ASSERT_EQ(1u, system.shown.size()) << c.name;
        EXPECT_EQ(Dialog::Legacy, system.shown[0].dialog) << c.name;
        EXPECT_EQ(L"Pick", system.shown[0].title) << c.name;
        EXPECT_EQ(kOwner, system.shown[0].owner) << c.name;
        EXPECT_EQ(L"C:\\Link", system.shown[0].folder) << c.name;
        EXPECT_EQ(c.flags, system.shown[0].flags) << c.name;
    }
}

TEST(FolderBrowser, MissingShellIsAnError) {
    class NoShell : public FakeFolderBrowser {
        bool ShellHasItemFromParsingName() override { throw std::runtime_error("Failed to load shell32.dll"); }
    } system;
    EXPECT_THROW(BrowseForFolder(system, L"Pick", kOwner, L"C:\\Plain"), std::runtime_error);
    EXPECT_TRUE(system.shown.empty());
}

}  // namespace
