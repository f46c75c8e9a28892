#include "lib/cpsutils/include/error.h"

#include "platform/text.h"

namespace cpsutils {

namespace {
// Where ThrowError lives in the original header layout; carried by every error for diagnostics.
constexpr const char* kThrowSiteFile = "lib\\cpsutils\\include\\error";
constexpr int kThrowSiteLine = 11;
}  // namespace

error::error(const std::wstring& message, const char* file, int line)
    : narrow_(platform::WideToUtf8(message)), message_(message), file_(file ? file : ""), line_(line) {}

void ThrowError(const std::wstring& message) {
    throw error(message, kThrowSiteFile, kThrowSiteLine);
}

}  // namespace cpsutils
