// Runs with the test program's own string table, which holds the default build's settings
// (app_test.rc).
#include "app/startup_messages.h"
#include "lib/i18n/catalog.h"

#include <gtest/gtest.h>

namespace {

class StartupMessages : public ::testing::Test {
protected:
    void SetUp() override {
        libi18nlite::InstallCatalog({{L"{PRODUCT} Setup", L"Setup of {PRODUCT}"},
                                     {L"CHECK_WINDOWS_SP", L"{PRODUCT} needs {WINDOWS_NAME} SP{SP_VERSION}"}});
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }
};

}  // namespace

TEST_F(StartupMessages, CaptionNamesTheConfiguredProductWithVersion) {
    EXPECT_EQ(L"Setup of Corvane Motion Studio 9", app::GetStartupCaption());
    EXPECT_EQ(L"Setup of Corvane", app::GetFallbackStartupCaption());
}

TEST_F(StartupMessages, ServicePackWarningNamesTheConfiguredProductWithoutVersion) {
    EXPECT_EQ(L"Corvane Motion Studio needs XP SP3", app::FormatServicePackMessage(L"XP", 3));
}
