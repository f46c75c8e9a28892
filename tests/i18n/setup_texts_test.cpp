// Runs with the shipped catalog as the test program's raw-data resource (i18n_test.rc).
#include "lib/i18n/catalog.h"
#include "lib/i18n/setup_texts.h"
#include "platform/service.h"
#include "platform/startup_services.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

namespace {

class SetupTexts : public ::testing::Test {
protected:
    void SetUp() override {
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(
            platform::Service<platform::IStartupServices>().LoadRawData(::GetModuleHandleW(nullptr), IDR_CATALOG)));
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }
};

}  // namespace

TEST_F(SetupTexts, ShippedCatalogHoldsEveryIdTheInstallerLooksUp) {
    const wchar_t* const ids[] = {
        L"{PRODUCT} Setup", L"Are you sure you want to cancel {PRODUCT} installation?",
        L"Installation directory must be on a local hard drive.", L"The specified path '{PATH}' is unavailable.",
        L"The folder path contains an invalid character.", L"Browse to the destination folder",
        L"{DOWNLOADED} / {TOTAL} Mb", L"Destination Folder",
        L"Click Next to install to the default folder or click Change to choose another.", L"Install {PRODUCT} to:",
        L"Downloading {PRODUCT} Installation Package",
        L"Please wait while the Setup Wizard downloads {PRODUCT} installation package.", L"CHECK_WINDOWS_SP",
        L"WIZARD_BTN_CANCEL", L"WIZARD_BTN_INSTALL", L"WIZARD_BTN_CONTINUE", L"WIZARD_BTN_FINISH",
        L"WIZARD_BTN_DOWNLOAD", L"WIZARD_BTN_CUSTOMIZE", L"Invalid Drive: '{DRIVE}'",
        L"IDS_INSTALLER_FAILED_TO_DOWNLOAD", L"ReduRozidazad.MsiInstallErrorText", L"MI_DOWNLOAD_ERROR_TITLE",
        L"MI_DOWNLOAD_ERROR_DESCR", L"MI_INTERRUPT_TITLE", L"MI_INTERRUPT_DESCR", L"MI_PPT_NOT_INSTALLED_ERROR_TITLE",
        L"MI_PPT_NOT_INSTALLED_ERROR_DESCR", L"MI_PPT_2003_ONLY_ERROR_TITLE", L"MI_PPT_2003_ONLY_ERROR_DESCR",
        L"Change...", L"Downloading the installation package...",
    };
    for (const wchar_t* id : ids) EXPECT_TRUE(libi18nlite::HasTranslation(id)) << id;
    EXPECT_EQ(L"&Change\u2026", libi18nlite::Translate(L"Change..."));
}

TEST_F(SetupTexts, CaptionNamesTheGivenProduct) {
    EXPECT_EQ(L"Corvane Motion Studio 9 Setup", libi18nlite::FormatSetupCaption(L"Corvane Motion Studio 9"));
}

TEST_F(SetupTexts, ServicePackWarningFillsItsPlaceholdersInKeyOrder) {
    EXPECT_EQ(L"The operating system does not meet the requirements for running Corvane Motion Studio.\n"
              L"To install Corvane Motion Studio, update Windows 2003 to Service Pack\u00A0-1.",
              libi18nlite::FormatServicePackWarning(L"Corvane Motion Studio", L"2003", -1));
    // {WINDOWS_NAME} comes after {PRODUCT}, so a product name holding it gets the Windows name too.
    EXPECT_EQ(L"The operating system does not meet the requirements for running Demo XP.\n"
              L"To install Demo XP, update Windows XP to Service Pack\u00A03.",
              libi18nlite::FormatServicePackWarning(L"Demo {WINDOWS_NAME}", L"XP", 3));
}

TEST_F(SetupTexts, MissingIdsAreShownAsThemselves) {
    libi18nlite::InstallCatalog({});
    EXPECT_EQ(L"CHECK_WINDOWS_SP", libi18nlite::FormatServicePackWarning(L"Corvane Motion Studio", L"XP", 3));
    EXPECT_EQ(L"Corvane Motion Studio 9 Setup", libi18nlite::FormatSetupCaption(L"Corvane Motion Studio 9"));
}
