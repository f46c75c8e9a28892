#include "lib/productconfig/system_probes.h"

#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/token.h"

#include <gtest/gtest.h>

namespace {

// The process token as a test wants it: opened for real unless told to fail, read as told.
class FakeToken : public platform::IToken {
public:
    bool opens = true;
    bool reads = true;
    DWORD elevation = 1;
    DWORD accessAsked = 0;

    BOOL OpenCurrentProcessToken(DWORD access, platform::UniqueKernelHandle& token) override {
        accessAsked = access;
        if (!opens) return FALSE;
        return platform::RealService<platform::IToken>().OpenCurrentProcessToken(access, token);
    }
    BOOL GetTokenElevation(HANDLE, TOKEN_ELEVATION& value) override {
        if (!reads) return FALSE;  // as before Windows Vista, which knows no elevation
        value.TokenIsElevated = elevation;
        return TRUE;
    }
};

}  // namespace

TEST(IsProcessElevated, OnlyAReadableTokenThatSaysSo) {
    const struct {
        const char* name;
        bool opens;
        bool reads;
        DWORD elevation;
        bool elevated;
    } cases[] = {
        {"elevated", true, true, 1, true},
        {"not elevated", true, true, 0, false},
        {"token cannot be opened", false, true, 1, false},
        {"elevation cannot be read", true, false, 1, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeToken token;
        token.opens = c.opens;
        token.reads = c.reads;
        token.elevation = c.elevation;
        const platform::ReplaceServiceForTesting<platform::IToken> replaced(token);
        EXPECT_EQ(c.elevated, productconfig::IsProcessElevated());
        EXPECT_EQ(static_cast<DWORD>(TOKEN_QUERY), token.accessAsked);
    }
}

// Wine reports every process as elevated.
TEST(IsProcessElevated, ThisProcessUnderWine) { EXPECT_TRUE(productconfig::IsProcessElevated()); }

TEST(IsWow64, FalseWhenTheSystemCannotTell) {
    class NoWow64Answer : public platform::IOsVersion {
    public:
        bool GetVersion(platform::OsVersion&) override { return false; }
        std::optional<bool> IsWow64Process() override { return std::nullopt; }
    } os;
    const platform::ReplaceServiceForTesting<platform::IOsVersion> replaced(os);
    EXPECT_FALSE(productconfig::IsWow64());
}
