#include "install/msi_exception.h"

#include "lib/cpsutils/include/system_error_text.h"

namespace libminiinstaller {

std::wstring MsiException::Text() const { return cpsutils::GetSystemErrorText(code_); }

}  // namespace libminiinstaller
