// The default installation folder, with the machine's registry seen as the shipped 32-bit program
// sees it, on 64-bit Windows (under WOW64) and on 32-bit Windows.
#include "wizard/default_install_dir.h"

#include "platform/service.h"
#include "platform/shell.h"
#include "support/fakes/os_version.h"
#include "support/fakes/shell.h"
#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>
#include <shlobj.h>

#include <string>

namespace {

using testing_support::ScratchKey;

constexpr productconfig::ProductCode kMotionStudio = 14;

// The machine's Windows key and the product's key are scratch keys of the test in each registry
// view; a key opened without a view flag is the 32-bit one.
class DefaultInstallDirTest : public ::testing::Test {
protected:
    DefaultInstallDirTest() {
        // The shell's Program Files folder: what a 32-bit program gets on 32-bit Windows.
        shell_.specialFolders[CSIDL_PROGRAM_FILES] = L"S:\\Shell Programs";
        for (const ScratchKey* view : {&machine32_, &machine64_}) {
            view->SetText(L"Windows", L"ProgramFilesDir",
                          view == &machine64_ ? L"C:\\Program Files" : L"C:\\Program Files (x86)");
            view->CreateSubkey(L"Product");
        }
        registry_.ViewAs32BitProgram();
        registry_.Add(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion", HKEY_LOCAL_MACHINE,
                      machine32_.Path() + L"\\Windows");
        registry_.Add(HKEY_LOCAL_MACHINE, productconfig::GetProductRegistryKey(kMotionStudio, L"9"),
                      HKEY_LOCAL_MACHINE, machine32_.Path() + L"\\Product");
    }

    // The same path names a different key in each view.
    ScratchKey machine32_{HKEY_LOCAL_MACHINE, L"DefaultDirMachine", KEY_WOW64_32KEY};
    ScratchKey machine64_{HKEY_LOCAL_MACHINE, L"DefaultDirMachine", KEY_WOW64_64KEY};
    testing_support::RegistryRedirect registry_;
    RecordingShell shell_;
    platform::ReplaceServiceForTesting<platform::IShell> shellGuard_{shell_};
};

TEST_F(DefaultInstallDirTest, BelowTheProgramFilesFolderOfTheWindowsItRunsOn) {
    const struct {
        const char* name;
        bool wow64;
        const wchar_t* folder;
    } cases[] = {
        // Not the 32-bit folder that a 32-bit program would be shown.
        {"64-bit Windows: the 64-bit view's folder", true, L"C:\\Program Files\\Corvane\\Motion Studio 9\\"},
        {"32-bit Windows: the shell's folder", false, L"S:\\Shell Programs\\Corvane\\Motion Studio 9\\"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeOsVersion windows(c.wow64);
        const platform::ReplaceServiceForTesting<platform::IOsVersion> guard(windows);
        const libminiinstaller::DefaultInstallDir found = libminiinstaller::FindDefaultInstallDir(kMotionStudio);
        EXPECT_EQ(c.folder, found.folder);
        EXPECT_FALSE(found.registered);
    }
}

TEST_F(DefaultInstallDirTest, AnEarlierInstallationsFolderComesFirstExactlyAsRegistered) {
    machine32_.SetText(L"Product", L"Installation Folder", L"D:\\Tools\\Motion");
    FakeOsVersion windows(true);
    const platform::ReplaceServiceForTesting<platform::IOsVersion> guard(windows);
    const libminiinstaller::DefaultInstallDir found = libminiinstaller::FindDefaultInstallDir(kMotionStudio);
    EXPECT_EQ(L"D:\\Tools\\Motion", found.folder);
    EXPECT_TRUE(found.registered);
}

}  // namespace
