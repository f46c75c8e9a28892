#pragma once

#include <string>
#include <utility>

namespace cpsutils {

// The catalog ids (title, description) of an error kind of the wizard's error page (kinds 0 to 4).
// Throws std::runtime_error("GetErrorInfo() - invalid error type") for any other kind.
std::pair<std::wstring, std::wstring> GetErrorInfo(int kind);

}  // namespace cpsutils
