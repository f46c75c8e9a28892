// Entry point of the test builds of the installer: the real start-up with one service replaced,
// chosen at compile time. The product build never contains this file.
#include "app/startup.h"
#include "platform/startup_services.h"

#include <windows.h>

namespace {

class FakeOsVersion : public platform::IOsVersionSource {
public:
    bool GetVersion(platform::OsVersion& version) const override {
        version.major = 5;
        version.minor = 1;
        version.servicePackMajor = 2;
        return true;
    }
    bool IsWow64() const override { return false; }
};

class VariantServices : public platform::StartupServices {
public:
#ifdef CORVANE_VARIANT_GDIPLUS_FAILS
    bool StartGdiplus(ULONG_PTR&) override { return false; }
#endif
#ifdef CORVANE_VARIANT_XP_SP2
    const platform::IOsVersionSource& OsVersion() const override { return xpSp2_; }

private:
    FakeOsVersion xpSp2_;
#endif
};

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    VariantServices services;
    return app::RunInstaller(instance, commandLine, services);
}
