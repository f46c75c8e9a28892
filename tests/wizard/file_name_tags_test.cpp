// The tracking tags of the program's file name.
#include "wizard/file_name_tags.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct TagCase {
    const char* name;
    const wchar_t* path;
    const wchar_t* said;
    const wchar_t* gaid;
};

const TagCase kCases[] = {
    {"two_numeric_fields", L"CorvaneSetup_1234_5678.exe", L"1234", L"5678"},
    {"full_path_with_underscores_in_folders", L"C:\\dl_999\\x_888\\Setup_1234_5678.exe", L"1234", L"5678"},
    {"dots_belong_to_the_run", L"Setup_1234_5678.90.exe", L"1234", L"5678.90"},
    {"letters_around_the_run", L"Setup_id0042x_ga1.2.3y.exe", L"0042", L"1.2.3"},
    {"two_digits_are_too_few", L"Setup_v12_5678.exe", L"", L"5678"},
    {"first_run_of_three_wins", L"Setup_a12b345c6789_1.exe", L"345", L""},
    {"one_underscore_gives_no_said", L"Setup_5678.exe", L"", L"5678"},
    {"no_underscore_gives_no_tags", L"CorvaneSetup123456.exe", L"", L""},
    {"trailing_underscore", L"Setup_1234_.exe", L"1234", L""},
    {"no_extension", L"Setup_1234_5678", L"1234", L"5678"},
};

class FileNameTagsTest : public ::testing::TestWithParam<TagCase> {};

TEST_P(FileNameTagsTest, ReadsBothFields) {
    const TagCase& c = GetParam();
    const libminiinstaller::FileNameTags tags = libminiinstaller::ReadFileNameTags(c.path);
    EXPECT_EQ(std::wstring(c.said), tags.said);
    EXPECT_EQ(std::wstring(c.gaid), tags.gaid);
}

INSTANTIATE_TEST_SUITE_P(Cases, FileNameTagsTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
