// Reads the version resources of small modules built next to this test (version_*.rc).
#include "lib/productconfig/module_info.h"

#include "platform/unique_handle.h"

#include <gtest/gtest.h>

#include <system_error>

using productconfig::ModuleInfo;
using productconfig::ReadModuleInfo;
using productconfig::VersionNumber;

namespace {

platform::UniqueModule LoadProbe(const wchar_t* name) {
    platform::UniqueModule module(::LoadLibraryW(name));
    EXPECT_TRUE(module.valid()) << "cannot load probe, error " << ::GetLastError();
    return module;
}

}  // namespace

TEST(ModuleInfo, NameOfTheFirstEnglishTranslationOrOfTheLastOne) {
    struct Case {
        const wchar_t* module;
        const wchar_t* name;
    } const cases[] = {
        {L"version_probe_de_en.dll", L"Probe English"},
        {L"version_probe_fr_de.dll", L"Probe Deutsch"},
    };
    for (const Case& c : cases) {
        const platform::UniqueModule module = LoadProbe(c.module);
        const ModuleInfo info = ReadModuleInfo(module.get());
        EXPECT_EQ(c.name, info.productName) << c.module;
        EXPECT_EQ((VersionNumber{1, 2, 3, 4}), info.productVersion) << c.module;
    }
}

TEST(ModuleInfo, MissingPiecesRaiseTheStepThatFailed) {
    struct Case {
        const wchar_t* module;
        const char* step;
    } const cases[] = {
        {L"version_probe_none.dll", "GetFileVersionInfoSize() failed"},
        {L"version_probe_no_name.dll", "GetVersionValue() failed"},
    };
    for (const Case& c : cases) {
        const platform::UniqueModule module = LoadProbe(c.module);
        try {
            ReadModuleInfo(module.get());
            ADD_FAILURE() << "no error for " << c.module;
        } catch (const std::system_error& error) {
            EXPECT_EQ(0u, std::string(error.what()).rfind(c.step, 0)) << error.what();
        }
    }
}
