#include "platform/program_module.h"

namespace platform {

HMODULE ProgramModule() { return ::GetModuleHandleW(nullptr); }

}  // namespace platform
