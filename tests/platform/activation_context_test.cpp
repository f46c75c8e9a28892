// The wizard's message boxes run inside the executable's manifest context; this test program carries
// the installer's manifest (activation_context_test.rc).
#include "platform/activation_context.h"

#include <gtest/gtest.h>

TEST(ActivationContext, ActiveForAModuleWithManifestAndHarmlessWithout) {
    {
        platform::ScopedModuleActivationContext context(::GetModuleHandleW(nullptr));
        EXPECT_TRUE(context.active());
        HANDLE current = nullptr;
        ASSERT_TRUE(::GetCurrentActCtx(&current));
        EXPECT_NE(nullptr, current);
        ::ReleaseActCtx(current);
    }
    HANDLE after = nullptr;
    ASSERT_TRUE(::GetCurrentActCtx(&after));
    EXPECT_EQ(nullptr, after);  // deactivated again

    ::SetLastError(0);
    platform::ScopedModuleActivationContext none(::GetModuleHandleW(L"version.dll"));
    EXPECT_FALSE(none.active());
}
