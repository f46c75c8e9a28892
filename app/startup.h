#pragma once

#include "platform/startup_services.h"

#include <windows.h>

namespace app {

// The whole run of the installer: preparation, the operating-system gate, the long-lived objects,
// the wizard's modal run and the teardown. Any error that escapes ends in one error box.
// Returns 0 on every path.
int RunInstaller(HINSTANCE instance, const wchar_t* commandLine, platform::IStartupServices& services);

}  // namespace app
