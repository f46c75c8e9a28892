#pragma once
// The process's temporary directory points into a folder of its own for each test, so that the
// tests see exactly what the code made there. Its name has letters outside ASCII and outside the
// ANSI code page, as a user's name may.

#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

class TemporaryDirectory : public ::testing::Test {
protected:
    void SetUp() override {
        wchar_t current[MAX_PATH];
        ::GetCurrentDirectoryW(MAX_PATH, current);
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        temp_ = std::filesystem::path(current) / L"temporary-directory-scratch" /
                std::filesystem::path(test->name()) / L"Jürgen Дмитрий";
        std::filesystem::remove_all(temp_);
        std::filesystem::create_directories(temp_);
        ::SetEnvironmentVariableW(L"TMP", temp_.c_str());
        ::SetEnvironmentVariableW(L"TEMP", temp_.c_str());
    }
    void TearDown() override {
        std::error_code ignored;
        std::filesystem::remove_all(temp_, ignored);
    }

    // Names of what the temporary directory holds (one level, or below `relative`).
    std::vector<std::wstring> Entries(const std::filesystem::path& relative = {}) const {
        std::vector<std::wstring> names;
        for (const auto& entry : std::filesystem::directory_iterator(temp_ / relative)) {
            names.push_back(entry.path().filename().wstring());
        }
        std::sort(names.begin(), names.end());
        return names;
    }

    std::filesystem::path temp_;
};
