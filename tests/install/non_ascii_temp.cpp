// With CORVANE_TEST_NON_ASCII_TEMP set, the whole test program runs with a temporary directory
// whose name has letters outside ASCII and outside the ANSI code page, as a user's name may: ctest
// runs the installation tests once this way, so that the run's folder, the package in it and the
// product's folder all carry such letters. Wine does not hand a Unix TMP or TEMP on to Windows
// programs (measured), so the program points them there itself.
#include <gtest/gtest.h>

#include <windows.h>

#include <filesystem>

namespace {

class NonAsciiTemporaryDirectory : public ::testing::Environment {
public:
    void SetUp() override {
        wchar_t usual[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, usual));
        folder_ = std::filesystem::path(usual) / L"Jürgen Дмитрий";
        std::filesystem::create_directories(folder_);
        ::SetEnvironmentVariableW(L"TMP", folder_.c_str());
        ::SetEnvironmentVariableW(L"TEMP", folder_.c_str());

        wchar_t now[MAX_PATH];
        ASSERT_NE(0u, ::GetTempPathW(MAX_PATH, now));
        ASSERT_EQ(folder_.wstring() + L"\\", now);
    }

    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }

private:
    std::filesystem::path folder_;
};

const bool kRegistered = ::GetEnvironmentVariableW(L"CORVANE_TEST_NON_ASCII_TEMP", nullptr, 0) != 0 &&
                         ::testing::AddGlobalTestEnvironment(new NonAsciiTemporaryDirectory) != nullptr;

}  // namespace
