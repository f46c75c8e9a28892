#include "platform/unique_handle.h"

#include <gtest/gtest.h>

namespace {
// Wine's GetProcessHandleCount always answers 0, so a handle's life is checked on the handle itself.
bool IsOpen(HANDLE handle) {
    DWORD flags = 0;
    return ::GetHandleInformation(handle, &flags) != FALSE;
}
}  // namespace

TEST(UniqueHandle, ClosesOnEveryPathAndKeepsTheLastError) {
    HANDLE raw = nullptr;
    {
        platform::UniqueKernelHandle event(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
        ASSERT_TRUE(event);
        raw = event.get();
        EXPECT_TRUE(IsOpen(raw));
        ::SetLastError(ERROR_ACCESS_DENIED);
    }
    EXPECT_EQ(static_cast<DWORD>(ERROR_ACCESS_DENIED), ::GetLastError());
    EXPECT_FALSE(IsOpen(raw));
}

TEST(UniqueHandle, MoveTransfersAndReleaseGivesUp) {
    platform::UniqueKernelHandle first(::CreateEventW(nullptr, TRUE, FALSE, nullptr));
    platform::UniqueKernelHandle second(std::move(first));
    EXPECT_FALSE(first);
    EXPECT_TRUE(second);
    HANDLE raw = second.release();
    EXPECT_FALSE(second);
    EXPECT_TRUE(IsOpen(raw));  // released, not closed
    platform::UniqueKernelHandle again(raw);
    again.reset();
    EXPECT_FALSE(IsOpen(raw));
    platform::UniqueFileHandle file;
    EXPECT_FALSE(file);  // the invalid value of files is INVALID_HANDLE_VALUE, not null
    EXPECT_EQ(INVALID_HANDLE_VALUE, file.get());
}
