#include "lib/productconfig/system_probes.h"

#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/token.h"
#include "support/fakes/os_version.h"
#include "support/fakes/token.h"

#include <gtest/gtest.h>

TEST(IsProcessElevated, OnlyAReadableTokenThatSaysSo) {
    const struct {
        const char* name;
        bool opens;
        bool reads;
        bool tokenSays;
        bool elevated;
    } cases[] = {
        {"elevated", true, true, true, true},
        {"not elevated", true, true, false, false},
        {"token cannot be opened", false, true, true, false},
        {"elevation cannot be read", true, false, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToken token(c.tokenSays);
        token.opens = c.opens;
        token.reads = c.reads;
        const platform::ReplaceServiceForTesting<platform::IToken> replaced(token);
        EXPECT_EQ(c.elevated, productconfig::IsProcessElevated());
        EXPECT_EQ(static_cast<DWORD>(TOKEN_QUERY), token.accessAsked);
    }
}

// Wine reports every process as elevated.
TEST(IsProcessElevated, ThisProcessUnderWine) { EXPECT_TRUE(productconfig::IsProcessElevated()); }

TEST(IsWow64, FalseWhenTheSystemCannotTell) {
    FakeOsVersion os(std::nullopt, std::nullopt);
    const platform::ReplaceServiceForTesting<platform::IOsVersion> replaced(os);
    EXPECT_FALSE(productconfig::IsWow64());
}
