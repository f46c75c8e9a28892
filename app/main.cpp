#include "app/startup.h"
#include "platform/startup_services.h"

#include <windows.h>

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    platform::StartupServices services;
    return app::RunInstaller(instance, commandLine, services);
}
