#pragma once

#include <windows.h>

namespace app {

// The whole run of the installer: preparation, the operating-system gate, the long-lived objects,
// the wizard's modal run and the teardown. Any error that escapes ends in one error box.
// Returns 0 on every path. The Windows services are those in place when it is called: the real ones,
// or the fakes that a test build of the program installs first.
int RunInstaller(HINSTANCE instance, const wchar_t* commandLine);

}  // namespace app
