// The elevated copy's command line as the first copy builds it and the elevated copy reads it, and
// the splitting of the command line between the two.
#include "wizard/relaunch_command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using libminiinstaller::BuildRelaunchParameters;
using libminiinstaller::ReadRelaunchFolder;
using libminiinstaller::SplitCommandLine;

std::wstring ReadBack(const std::wstring& commandLine) { return ReadRelaunchFolder(commandLine); }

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

struct SplitCase {
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::wstring> arguments;
};

const SplitCase kCases[] = {
    {"empty", L"", {}},
    {"relaunch folder with blanks and final backslash",
     L"/dl \"C:\\Program Files\\Corvane\\Demo 9\\\"",
     {L"/dl", L"C:\\Program Files\\Corvane\\Demo 9\\"}},
    {"switch in capitals", L"/DL \"C:\\x\\\"", {L"/DL", L"C:\\x\\"}},
    {"switch alone", L"/dl", {L"/dl"}},
    {"empty quoted folder", L"/dl \"\"", {L"/dl", L""}},
    {"unterminated quoted folder is dropped", L"/dl \"C:\\Program Files", {L"/dl"}},
    {"quote inside an argument becomes a blank", L"a\"b c", {L"a b", L"c"}},
    {"further arguments", L"/dl \"C:\\a\\\" extra", {L"/dl", L"C:\\a\\", L"extra"}},
    {"control characters and repeated blanks separate", L"  x\t\ty  ", {L"x", L"y"}},
    {"longer switch", L"/dlx \"C:\\a\"", {L"/dlx", L"C:\\a"}},
};

TEST(CommandLine, SplitsIntoArguments) {
    for (const auto& c : kCases) EXPECT_EQ(c.arguments, SplitCommandLine(c.commandLine)) << c.name;
}

}  // namespace
