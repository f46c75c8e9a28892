#include "lib/links/link_system_inputs.h"

#include "lib/links/machine_identifier.h"
#include "lib/productconfig/os_description.h"

namespace apputils {

std::wstring SystemLinkInputs::GetOsDescription() const { return productconfig::GetOsDescription(); }
std::wstring SystemLinkInputs::ReadMachineGuid() const { return apputils::ReadMachineGuid(); }

}  // namespace apputils
