// System modules come from the system folder whatever their name, and a module or an export that is
// missing is an error that names the step and carries the system's code.
#include "platform/system_module.h"

#include "platform/installer_exception.h"

#include <gtest/gtest.h>

#include <cwctype>
#include <string>

namespace {

std::wstring Lower(std::wstring text) {
    for (wchar_t& c : text) c = static_cast<wchar_t>(std::towlower(c));
    return text;
}

std::wstring FileNameOf(HMODULE module) {
    wchar_t name[MAX_PATH];
    const DWORD length = ::GetModuleFileNameW(module, name, MAX_PATH);
    return std::wstring(name, length);
}

TEST(SystemModule, ComesFromTheSystemFolderAndGivesTypedFunctions) {
    wchar_t folder[MAX_PATH];
    ASSERT_NE(0u, ::GetSystemDirectoryW(folder, MAX_PATH));
    const platform::SystemModule version(L"version.dll");
    EXPECT_EQ(Lower(std::wstring(folder) + L"\\version.dll"), Lower(FileNameOf(version.handle())));

    const platform::SystemFunction<decltype(&::GetFileVersionInfoSizeW)> sizeOf{version, "GetFileVersionInfoSizeW"};
    DWORD ignored = 0;
    EXPECT_GT(sizeOf(FileNameOf(version.handle()).c_str(), &ignored), 0u);
}

TEST(SystemModule, MissingModulesAndExportsAreErrorsWithTheirStepAndCode) {
    using Source = platform::SystemModule::Source;
    const struct {
        const char* name;
        const wchar_t* file;
        Source source;
        const char* function;
        const wchar_t* step;
        DWORD code;
    } cases[] = {
        {"missing module", L"corvane-no-such-module.dll", Source::SystemFolder, nullptr,
         L"Load corvane-no-such-module.dll", ERROR_MOD_NOT_FOUND},
        {"missing in the side-by-side store too", L"corvane-no-such-module.dll", Source::SystemFolderOrSideBySide,
         nullptr, L"Load corvane-no-such-module.dll", ERROR_MOD_NOT_FOUND},
        {"missing export", L"version.dll", Source::SystemFolder, "CorvaneNoSuchFunction",
         L"Find CorvaneNoSuchFunction", ERROR_PROC_NOT_FOUND},
    };
    for (const auto& c : cases) {
        try {
            const platform::SystemModule module(c.file, c.source);
            if (c.function) module.Find(c.function);
            ADD_FAILURE() << c.name << ": no error";
        } catch (const libminiinstaller::CException& error) {
            EXPECT_EQ(c.step, error.message()) << c.name;
            EXPECT_EQ(c.code, error.systemCode()) << c.name;
        }
    }
}

}  // namespace
