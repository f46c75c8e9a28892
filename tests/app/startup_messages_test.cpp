// Runs with the test program's own string table (the default build's settings) and the shipped
// catalog as its raw-data resource, both from app_test.rc.
#include "app/startup_messages.h"
#include "lib/i18n/catalog.h"
#include "platform/service.h"
#include "platform/startup_services.h"

#include <gtest/gtest.h>

namespace {

class StartupMessages : public ::testing::Test {
protected:
    void SetUp() override {
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(
            platform::Service<platform::IStartupServices>().LoadRawData(::GetModuleHandleW(nullptr), 203)));
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }
};

}  // namespace

TEST_F(StartupMessages, CaptionNamesTheConfiguredProductWithVersion) {
    EXPECT_EQ(L"Corvane Motion Studio 9 Setup", app::GetStartupCaption());
    EXPECT_EQ(L"Corvane Setup", app::GetFallbackStartupCaption());
}

TEST_F(StartupMessages, ServicePackWarningNamesTheConfiguredProductWithoutVersion) {
    EXPECT_EQ(L"The operating system is not adequate for running Corvane Motion Studio.\n"
              L"To install Corvane Motion Studio, update Windows XP to Service Pack\u00A03.",
              app::FormatServicePackMessage(L"XP", 3));
}
