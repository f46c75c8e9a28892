#pragma once
// The open kernel handles of this process, for leak checks. GetProcessHandleCount is not used:
// under Wine it always answers 0.

#include <cstddef>

namespace platform {

// The number of handle values below 0x10000 for which GetHandleInformation succeeds.
std::size_t CountOpenHandles();

}  // namespace platform
