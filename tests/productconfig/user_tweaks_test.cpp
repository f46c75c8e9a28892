#include "lib/productconfig/user_tweaks.h"

#include "lib/productconfig/product_table.h"
#include "support/registry_redirect.h"
#include "support/scratch_key.h"

#include <gtest/gtest.h>

using productconfig::UserTweaks;

namespace {

// The maker's keys below both roots are scratch keys of the test.
class UserTweaksTest : public ::testing::Test {
protected:
    UserTweaksTest() {
        registry_.Add(HKEY_LOCAL_MACHINE, productconfig::kMakerRegistryKey, machine_.Root(), machine_.Path());
        registry_.Add(HKEY_CURRENT_USER, productconfig::kMakerRegistryKey, user_.Root(), user_.Path());
    }

    testing_support::ScratchKey machine_{HKEY_LOCAL_MACHINE, L"TweaksMachine"};
    testing_support::ScratchKey user_{HKEY_CURRENT_USER, L"TweaksUser"};
    testing_support::RegistryRedirect registry_;

    static UserTweaks Load() { return UserTweaks(); }
};

TEST_F(UserTweaksTest, MagicSwitchesNeedExactlyDeadBeef) {
    struct Case {
        const char* name;
        DWORD type;
        DWORD number;
        const wchar_t* text;
        bool expected;
    } const cases[] = {
        {"dword 1", REG_DWORD, 1, nullptr, false},
        {"dword 0xDEADBEEF", REG_DWORD, 0xDEADBEEF, nullptr, true},
        {"text 0xdeadbeef is clamped", REG_SZ, 0, L"0xdeadbeef", false},
        {"text 3735928559 is clamped", REG_SZ, 0, L"3735928559", false},
        {"text -559038737 has the same bits", REG_SZ, 0, L"-559038737", true},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        for (const wchar_t* name : {L"ResourcesSkipLanguageCheck", L"ResourcesAllowLocalLanguageFiles",
                                    L"MediaConvSVRSingleUseRegistration", L"MediaConvSVRMultipleUseRegistration"}) {
            if (row.text)
                machine_.SetText(L"", name, row.text);
            else
                machine_.SetDword(L"", name, row.number);
        }
        const UserTweaks tweaks = Load();
        EXPECT_EQ(row.expected, tweaks.GetResourcesSkipLanguageCheck());
        EXPECT_EQ(row.expected, tweaks.GetResourcesAllowLocalLanguageFiles());
        EXPECT_EQ(row.expected, tweaks.GetMediaConvSVRSingleUseRegistration());
        EXPECT_EQ(row.expected, tweaks.GetMediaConvSVRMultipleUseRegistration());
    }
}

TEST_F(UserTweaksTest, EachSwitchIsReadFromItsOwnRoot) {
    // Set below the other root only: ignored.
    machine_.SetDword(L"", L"UseStaging", 1);
    machine_.SetText(L"", L"DevServerUrl", L"http://machine.example/");
    user_.SetDword(L"", L"AllowDevTools", 1);
    user_.SetText(L"", L"CVCEFProxy", L"user-proxy");
    // Set below their own root: read.
    user_.SetText(L"", L"ContentLibPlayerDir", L"C:\\Player");
    machine_.SetText(L"", L"CefLogLevel", L"verbose");
    machine_.SetText(L"", L"AllowCefLogs", L"yes");  // reads as 0
    machine_.SetText(L"", L"VideoCaptureMethod", L"#a");
    machine_.SetDword(L"", L"EnableCefAppsDocumentBackup", 5);

    const UserTweaks tweaks = Load();
    EXPECT_FALSE(tweaks.GetUseStaging());
    EXPECT_EQ(L"", tweaks.GetDevServerUrl());
    EXPECT_FALSE(tweaks.GetAllowDevTools());
    EXPECT_EQ(L"", tweaks.GetCVCEFProxy());
    EXPECT_EQ(L"C:\\Player", tweaks.GetContentLibPlayerDir());
    EXPECT_EQ(L"verbose", tweaks.GetCefLogLevel());
    EXPECT_FALSE(tweaks.GetAllowCefLogs());
    EXPECT_EQ(10u, tweaks.GetVideoCaptureMethod());
    EXPECT_TRUE(tweaks.GetEnableCefAppsDocumentBackup());
}

TEST_F(UserTweaksTest, ListsSetSwitchesInTableOrderAndResets) {
    user_.SetDword(L"", L"UseStaging", 1);
    machine_.SetDword(L"", L"VideoGopSize", 12);
    EXPECT_EQ(L"UseStaging=true;VideoGopSize=12;", Load().TweaksToString());

    // Booleans first (table order, LogThrownCxxExceptions after UseStaging), then numbers, then texts.
    machine_.SetDword(L"", L"EnableCefAppsDocumentBackup", 1);
    machine_.SetDword(L"", L"LogThrownCxxExceptions", 1);
    machine_.SetDword(L"", L"AllowReleaseFeatures", 1);
    machine_.SetDword(L"", L"VideoCaptureMethod", 3);
    user_.SetText(L"", L"InteractionGalleryPlayerDir", L"D:\\G");
    machine_.SetText(L"", L"BoostLogLevel", L"trace");
    UserTweaks tweaks = Load();
    EXPECT_EQ(L"AllowReleaseFeatures=true;UseStaging=true;LogThrownCxxExceptions=true;"
              L"EnableCefAppsDocumentBackup=true;VideoCaptureMethod=3;VideoGopSize=12;"
              L"BoostLogLevel=trace;InteractionGalleryPlayerDir=D:\\G;",
              tweaks.TweaksToString());

    tweaks.ResetTweaks();
    EXPECT_EQ(L"", tweaks.TweaksToString());
    EXPECT_FALSE(tweaks.GetUseStaging());
    EXPECT_EQ(0u, tweaks.GetVideoGopSize());
    EXPECT_EQ(L"", tweaks.GetBoostLogLevel());
    // The registry is untouched by the reset.
    EXPECT_TRUE(Load().GetUseStaging());
}

TEST_F(UserTweaksTest, LogThrownCxxExceptionsValueCountsWhateverItHolds) {
    EXPECT_FALSE(Load().HasLogThrownCxxExceptionsValue());

    machine_.SetDword(L"", L"LogThrownCxxExceptions", 0);
    const UserTweaks tweaks = Load();
    EXPECT_FALSE(tweaks.GetLogThrownCxxExceptions());
    EXPECT_TRUE(tweaks.HasLogThrownCxxExceptionsValue());

    // Asked anew each time, and of any type and size.
    const std::wstring huge(100000, L'x');
    machine_.SetRaw(L"", L"LogThrownCxxExceptions", REG_BINARY, huge.data(), huge.size() * sizeof(wchar_t));
    EXPECT_TRUE(tweaks.HasLogThrownCxxExceptionsValue());
}

TEST(UserTweaksMissingKeysTest, EverySwitchTakesItsDefault) {
    testing_support::RegistryRedirect registry;
    for (HKEY root : {HKEY_LOCAL_MACHINE, HKEY_CURRENT_USER})
        registry.Add(root, productconfig::kMakerRegistryKey, root, L"Software\\CorvaneTests\\NoSuchKey");
    const UserTweaks tweaks;
    EXPECT_EQ(L"", tweaks.TweaksToString());
    EXPECT_FALSE(tweaks.HasLogThrownCxxExceptionsValue());
}

TEST(GetUserTweaksTest, IsOneObjectForTheProcess) {
    EXPECT_EQ(&productconfig::GetUserTweaks(), &productconfig::GetUserTweaks());
}

}  // namespace
