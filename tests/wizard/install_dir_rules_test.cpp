// Which typed installation folders are refused, with which text, and when two folders are the same.
#include "wizard/install_dir_rules.h"

#include "lib/i18n/catalog.h"
#include "platform/service.h"
#include "platform/shell.h"
#include "support/fakes/shell.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using libminiinstaller::FindInstallDirProblem;
using libminiinstaller::IsInstallDirChanged;

// Without a catalog every message shows its id, with the placeholder filled.
class InstallDirRulesTest : public ::testing::Test {
protected:
    void SetUp() override { libi18nlite::InstallCatalog({}); }
};

struct RuleCase {
    const char* name;
    const wchar_t* folder;
    const wchar_t* message;  // null: accepted
};

const RuleCase kRuleCases[] = {
    {"program_files_default", L"C:\\Program Files\\Corvane\\Motion Studio 9\\", nullptr},
    {"forward_slashes", L"C:/Tools/X", nullptr},
    {"drive_root_only", L"C:\\", nullptr},
    {"unc_path", L"\\\\server\\share\\Corvane", L"Installation directory must be on a local hard drive."},
    {"relative", L"Program Files\\Corvane", L"The specified path 'Program Files\\Corvane' is unavailable."},
    {"empty", L"", L"The specified path '' is unavailable."},
    {"drive_without_separator", L"C:Corvane", L"The specified path 'C:Corvane' is unavailable."},
    {"question_mark_after_root", L"C:\\Corvane?", L"The folder path contains an invalid character."},
    {"forbidden_right_after_the_root", L"C:\\?x", L"The folder path contains an invalid character."},
    {"colon_after_root", L"C:\\Corvane:9", L"The folder path contains an invalid character."},
    {"less_than", L"C:\\a<b", L"The folder path contains an invalid character."},
    {"greater_than", L"C:\\a>b", L"The folder path contains an invalid character."},
    {"pipe", L"C:\\a|b", L"The folder path contains an invalid character."},
    {"asterisk", L"C:\\a*b", L"The folder path contains an invalid character."},
    {"double_quote", L"C:\\Corvane\" INSTALLLEVEL=\"1", L"The folder path contains an invalid character."},
    {"double_quote_at_the_end", L"C:\\Corvane\"", L"The folder path contains an invalid character."},
    {"network_rule_comes_first", L"\\\\server\\share\\a?b", L"Installation directory must be on a local hard drive."},
    // Windows drops a name's final dots and blanks: the folder made would not be the one named.
    {"last_name_ends_in_dots_and_blanks", L"C:\\Tools\\Motion Studio 9. . ",
     L"The folder name 'Motion Studio 9. . ' cannot end with a dot or a space."},
    {"inner_name_ends_in_a_dot", L"C:\\Tools.\\X\\", L"The folder name 'Tools.' cannot end with a dot or a space."},
    {"inner_name_ends_in_a_blank_after_a_slash", L"C:/Tools /X", L"The folder name 'Tools ' cannot end with a dot or a space."},
    {"parent_folder_name", L"C:\\Tools\\..\\X", L"The folder name '..' cannot end with a dot or a space."},
    {"dots_and_blanks_inside_names", L"C:\\Tools 2.0\\.config x\\", nullptr},
    {"characters_come_before_names", L"C:\\Tools.\\a?b", L"The folder path contains an invalid character."},
};

class InstallDirRuleTableTest : public InstallDirRulesTest, public ::testing::WithParamInterface<RuleCase> {};

TEST_P(InstallDirRuleTableTest, RefusesWithTheFirstBrokenRule) {
    const RuleCase& c = GetParam();
    const auto problem = FindInstallDirProblem(c.folder);
    if (c.message) {
        ASSERT_TRUE(problem.has_value());
        EXPECT_EQ(std::wstring(c.message), *problem);
    } else {
        EXPECT_FALSE(problem.has_value()) << *problem;
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallDirRuleTableTest, ::testing::ValuesIn(kRuleCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The drives of a machine as the shell describes them: E: a CD drive, F: a removable disk, R: a RAM
// disk, N: a mapped network drive, C: the fixed disk; no other.
class FakeDrives : public RecordingShell {
public:
    FakeDrives() {
        drives = {{L'C', DRIVE_FIXED}, {L'E', DRIVE_CDROM}, {L'F', DRIVE_REMOVABLE}, {L'R', DRIVE_RAMDISK},
                  {L'N', DRIVE_REMOTE}};
    }
};

TEST_F(InstallDirRulesTest, OnlyFixedAndRamDisksTakeTheProduct) {
    FakeDrives drives;
    platform::ReplaceServiceForTesting<platform::IShell> shell(drives);
    EXPECT_EQ(L"Invalid Drive: 'E:\\'", FindInstallDirProblem(L"E:\\Corvane\\X 9\\").value_or(L"accepted"));
    EXPECT_EQ(L"Invalid Drive: 'F:/'", FindInstallDirProblem(L"F:/Corvane").value_or(L"accepted"));
    EXPECT_EQ(L"Invalid Drive: 'Q:\\'", FindInstallDirProblem(L"Q:\\Corvane").value_or(L"accepted"));
    EXPECT_EQ(L"Installation directory must be on a local hard drive.",
              FindInstallDirProblem(L"N:\\Corvane").value_or(L"accepted"));
    EXPECT_FALSE(FindInstallDirProblem(L"R:\\Corvane").has_value());
    EXPECT_FALSE(FindInstallDirProblem(L"C:\\Corvane").has_value());
    // The drive is asked about by its root, the first three characters, after the text rules.
    EXPECT_EQ((std::vector<std::wstring>{L"E:\\", L"F:/", L"Q:\\", L"R:\\", L"C:\\"}), drives.drivesAsked);
    EXPECT_EQ(L"The folder path contains an invalid character.", FindInstallDirProblem(L"E:\\a*b").value_or(L""));
    EXPECT_EQ(5u, drives.drivesAsked.size());
}

// The longest folder Windows makes leaves room for a separator and an 8.3 name below MAX_PATH.
TEST_F(InstallDirRulesTest, FolderUpToTheLongestThatWindowsMakes) {
    const std::wstring longest = L"C:\\" + std::wstring(244, L'a');
    ASSERT_EQ(247u, longest.size());
    EXPECT_FALSE(FindInstallDirProblem(longest).has_value());
    EXPECT_FALSE(FindInstallDirProblem(longest + L"\\").has_value()) << "a trailing separator is not counted";
    EXPECT_FALSE(FindInstallDirProblem(longest + L"\\\\").has_value()) << "nor are two";
    EXPECT_EQ(L"The folder path is too long. Choose a path of at most 247 characters.",
              FindInstallDirProblem(longest + L"a").value_or(L"accepted"));
    EXPECT_EQ(L"The folder path is too long. Choose a path of at most 247 characters.",
              FindInstallDirProblem(L"C:\\" + std::wstring(300, L'a') + L"\\b").value_or(L"accepted"));
}

TEST(InstallDirAbsolute, DriveAndUncForms) {
    using libminiinstaller::IsAbsoluteInstallPath;
    EXPECT_TRUE(IsAbsoluteInstallPath(L"C:\\"));
    EXPECT_TRUE(IsAbsoluteInstallPath(L"?:/x"));  // the drive letter itself is not examined
    EXPECT_TRUE(IsAbsoluteInstallPath(L"//server/share"));
    EXPECT_FALSE(IsAbsoluteInstallPath(L"\\\\server"));
    EXPECT_FALSE(IsAbsoluteInstallPath(L"\\\\\\share"));
    EXPECT_FALSE(IsAbsoluteInstallPath(L"C:"));
    EXPECT_FALSE(IsAbsoluteInstallPath(L"\\Corvane"));
}

struct ChangeCase {
    const char* name;
    const wchar_t* defaultDir;
    const wchar_t* installDir;
    bool changed;
};

const ChangeCase kChangeCases[] = {
    {"same", L"C:\\Program Files\\Corvane\\X 9\\", L"C:\\Program Files\\Corvane\\X 9\\", false},
    {"letter_case", L"C:\\Program Files\\Corvane\\X 9\\", L"c:\\PROGRAM FILES\\corvane\\x 9\\", false},
    {"trailing_separator", L"C:\\Program Files\\Corvane\\X 9\\", L"C:\\Program Files\\Corvane\\X 9", false},
    {"slashes", L"C:\\Program Files\\Corvane\\X 9\\", L"C:/Program Files/Corvane/X 9/", false},
    {"doubled_separator", L"C:\\Program Files\\Corvane\\X 9\\", L"C:\\Program Files\\\\Corvane\\X 9", false},
    {"non_ascii_case", L"C:\\\u00C4rger\\", L"c:\\\u00E4rger", false},
    {"other_folder", L"C:\\Program Files\\Corvane\\X 9\\", L"C:\\Program Files\\Corvane\\X 10\\", true},
    {"parent_folder", L"C:\\Program Files\\Corvane\\X 9\\", L"C:\\Program Files\\Corvane\\", true},
    {"other_drive", L"C:\\Tools\\", L"D:\\Tools\\", true},
    {"drive_relative", L"C:\\Tools\\", L"C:Tools\\", true},
    {"unc_against_rooted", L"\\\\server\\share\\", L"\\server\\share\\", true},
};

class InstallDirChangedTest : public ::testing::TestWithParam<ChangeCase> {};

TEST_P(InstallDirChangedTest, ComparesAsPaths) {
    const ChangeCase& c = GetParam();
    EXPECT_EQ(c.changed, IsInstallDirChanged(c.defaultDir, c.installDir));
    EXPECT_EQ(c.changed, IsInstallDirChanged(c.installDir, c.defaultDir));
}

INSTANTIATE_TEST_SUITE_P(Cases, InstallDirChangedTest, ::testing::ValuesIn(kChangeCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
