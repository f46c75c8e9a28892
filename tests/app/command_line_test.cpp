#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {
struct SplitCase {
    const char* name;
    const wchar_t* commandLine;
    std::vector<std::wstring> arguments;
    const wchar_t* relaunchPath;
};

const SplitCase kCases[] = {
    {"empty", L"", {}, L""},
    {"relaunch folder with blanks and final backslash",
     L"/dl \"C:\\Program Files\\Corvane\\Demo 9\\\"",
     {L"/dl", L"C:\\Program Files\\Corvane\\Demo 9\\"},
     L"C:\\Program Files\\Corvane\\Demo 9\\"},
    {"switch in capitals is not the relaunch", L"/DL \"C:\\x\\\"", {L"/DL", L"C:\\x\\"}, L""},
    {"switch alone", L"/dl", {L"/dl"}, L""},
    {"empty quoted folder", L"/dl \"\"", {L"/dl", L""}, L""},
    {"unterminated quoted folder is dropped", L"/dl \"C:\\Program Files", {L"/dl"}, L""},
    {"quote inside an argument becomes a blank", L"a\"b c", {L"a b", L"c"}, L""},
    {"further arguments are ignored", L"/dl \"C:\\a\\\" extra", {L"/dl", L"C:\\a\\", L"extra"}, L"C:\\a\\"},
    {"control characters and repeated blanks separate", L"  x\t\ty  ", {L"x", L"y"}, L""},
    {"switch must be exactly three characters", L"/dlx \"C:\\a\"", {L"/dlx", L"C:\\a"}, L""},
};
}  // namespace

TEST(CommandLine, SplitsAndRecognisesTheRelaunchForm) {
    for (const auto& c : kCases) {
        const auto arguments = app::SplitCommandLine(c.commandLine);
        EXPECT_EQ(c.arguments, arguments) << c.name;
        EXPECT_EQ(std::wstring(c.relaunchPath), app::GetRelaunchPath(arguments)) << c.name;
    }
}
