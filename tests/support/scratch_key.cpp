#include "support/scratch_key.h"

#include "platform/service.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <stdexcept>

namespace testing_support {
namespace {

const wchar_t kTestsKey[] = L"Software\\CorvaneTests";

// Newer than Windows XP, so looked up rather than imported; test programs only.
LONG DeleteTree(HKEY parent, const wchar_t* leaf) {
    using DeleteTreeFunction = LONG(WINAPI*)(HKEY, const wchar_t*);
    auto deleteTree = reinterpret_cast<DeleteTreeFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"advapi32.dll"), "RegDeleteTreeW")));
    return deleteTree ? deleteTree(parent, leaf) : ERROR_PROC_NOT_FOUND;
}

}  // namespace

platform::IRegistry& RealRegistry() { return platform::RealService<platform::IRegistry>(); }

ScratchKey::ScratchKey(HKEY root, const std::wstring& name, REGSAM view)
    : root_(root), leaf_(name + L"-" + std::to_wstring(::GetCurrentProcessId())), view_(view) {
    path_ = std::wstring(kTestsKey) + L"\\" + leaf_;
    platform::UniqueRegKey parent;
    if (RealRegistry().OpenKey(root_, kTestsKey, KEY_ALL_ACCESS | view_, parent) == ERROR_SUCCESS)
        DeleteTree(parent.get(), leaf_.c_str());  // left over by a crashed run
    CreateSubkey(L"");
}

ScratchKey::~ScratchKey() {
    platform::UniqueRegKey parent;
    if (RealRegistry().OpenKey(root_, kTestsKey, KEY_ALL_ACCESS | view_, parent) == ERROR_SUCCESS) {
        EXPECT_EQ(ERROR_SUCCESS, DeleteTree(parent.get(), leaf_.c_str()));
    }
}

void ScratchKey::CreateSubkey(const std::wstring& subPath) const {
    platform::UniqueRegKey key;
    const std::wstring path = subPath.empty() ? path_ : path_ + L"\\" + subPath;
    if (RealRegistry().CreateKey(root_, path, KEY_ALL_ACCESS | view_, key) != ERROR_SUCCESS)
        throw std::runtime_error("cannot create a scratch key");
}

void ScratchKey::SetRaw(const std::wstring& subPath, const std::wstring& name, DWORD type, const void* data,
                        std::size_t size) const {
    CreateSubkey(subPath);
    platform::UniqueRegKey key;
    const std::wstring path = subPath.empty() ? path_ : path_ + L"\\" + subPath;
    if (RealRegistry().OpenKey(root_, path, KEY_ALL_ACCESS | view_, key) != ERROR_SUCCESS ||
        RealRegistry().SetValue(key.get(), name, type, static_cast<const BYTE*>(data), static_cast<DWORD>(size)) !=
            ERROR_SUCCESS)
        throw std::runtime_error("cannot write a scratch value");
}

void ScratchKey::SetDword(const std::wstring& subPath, const std::wstring& name, DWORD value) const {
    SetRaw(subPath, name, REG_DWORD, &value, sizeof(value));
}

void ScratchKey::SetText(const std::wstring& subPath, const std::wstring& name, const std::wstring& value,
                         DWORD type) const {
    SetRaw(subPath, name, type, value.c_str(), (value.size() + 1) * sizeof(wchar_t));
}

ScratchFolder::ScratchFolder(const std::wstring& name) {
    path_ = (std::filesystem::temp_directory_path() / (name + L"-" + std::to_wstring(::GetCurrentProcessId())))
                .wstring();
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
}

void ScratchFolder::CreateFile(const std::wstring& relativePath) const {
    const std::filesystem::path file = std::filesystem::path(path_) / relativePath;
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file) << "test";
}

std::wstring TestProgramFolder() {
    wchar_t path[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(nullptr, path, MAX_PATH);
    return std::filesystem::path(std::wstring(path, length)).parent_path().wstring();
}

}  // namespace testing_support
