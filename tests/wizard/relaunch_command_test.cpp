// The elevated copy's command line as the first copy builds it and the elevated copy reads it, the
// program's own command-line splitting between the two.
#include "wizard/relaunch_command.h"

#include "app/command_line.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using libminiinstaller::BuildRelaunchParameters;
using libminiinstaller::GetRelaunchPath;

std::wstring ReadBack(const std::wstring& commandLine) {
    return GetRelaunchPath(app::SplitCommandLine(commandLine));
}

TEST(RelaunchCommand, TheElevatedCopyReadsBackTheFolderItWasGiven) {
    const wchar_t* const folders[] = {
        L"C:\\Program Files\\Corvane\\Motion Studio 9\\",  // blanks and a final backslash
        L"C:\\",
        L"D:\\Corvane",
        L"C:\\Programme\\\u00DCbersicht \u4E2D\u6587\\",  // outside ASCII
        L"C:\\a  b\\\\c\\",  // two blanks, a doubled backslash
    };
    for (const wchar_t* folder : folders) {
        const std::wstring parameters = BuildRelaunchParameters(folder);
        EXPECT_EQ(L"/dl \"" + std::wstring(folder) + L"\"", parameters);
        EXPECT_EQ(folder, ReadBack(parameters));
    }
}

TEST(RelaunchCommand, OnlyTheExactSwitchWithAFolderIsARelaunch) {
    const struct {
        const char* name;
        const wchar_t* commandLine;
        const wchar_t* folder;
    } cases[] = {
        {"normal start", L"", L""},
        {"switch in capitals", L"/DL \"C:\\x\\\"", L""},
        {"switch alone", L"/dl", L""},
        {"empty quoted folder", L"/dl \"\"", L""},
        {"unterminated quoted folder", L"/dl \"C:\\Program Files", L""},
        {"longer switch", L"/dlx \"C:\\a\"", L""},
        {"switch not first", L"x /dl \"C:\\a\"", L""},
        {"further arguments are ignored", L"/dl \"C:\\a\\\" extra", L"C:\\a\\"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.folder, ReadBack(c.commandLine)) << c.name;
}

}  // namespace
