// Errors raised on a worker reach the user-interface thread with their type and data intact.
#include "lib/cpsutils/include/error.h"
#include "platform/installer_exception.h"
#include "support/source_line.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <thread>

namespace {
std::exception_ptr RunOnWorker(const std::function<void()>& work) {
    std::exception_ptr failure;
    std::thread worker([&] {
        try {
            work();
        } catch (...) {
            failure = std::current_exception();
        }
    });
    worker.join();
    return failure;
}
}  // namespace

TEST(ExceptionTransport, TypesAndFieldsSurviveTheThreadChange) {
    auto installerFailure = RunOnWorker([] { throw libminiinstaller::CException(L"Create file"); });
    try {
        std::rethrow_exception(installerFailure);
    } catch (const libminiinstaller::CException& e) {
        EXPECT_EQ(L"Create file", e.message());
    }

    auto commonFailure = RunOnWorker([] { cpsutils::ThrowError(L"unknown product"); });
    try {
        std::rethrow_exception(commonFailure);
    } catch (const cpsutils::error& e) {
        EXPECT_EQ(L"unknown product", e.message());
        // The line of ThrowError's declaration, however the header changes.
        EXPECT_EQ(LineContaining("lib/cpsutils/include/error.h", "void ThrowError("), e.line());
    }
}
