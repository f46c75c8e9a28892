#include "app/command_line.h"

#include <gtest/gtest.h>

namespace {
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
}  // namespace

TEST(CommandLine, SplitsIntoArguments) {
    for (const auto& c : kCases) EXPECT_EQ(c.arguments, app::SplitCommandLine(c.commandLine)) << c.name;
}
