// Entry point of every GoogleTest program of ours: console output as UTF-8 so that failure
// messages with non-ASCII texts stay readable in the ctest log.
#include <gtest/gtest.h>

#include <windows.h>

int main(int argc, char** argv) {
    SetConsoleOutputCP(CP_UTF8);
    testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
