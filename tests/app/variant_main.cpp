// Entry point of the test builds of the installer: the real start-up with one Windows service
// replaced, chosen at compile time. The product build never contains this file.
#include "app/startup.h"
#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/startup_services.h"
#include "support/fakes/os_version.h"

#include <windows.h>

namespace {

#ifdef CORVANE_VARIANT_GDIPLUS_FAILS
// The real start-up services, except that GDI+ refuses to start.
class GdiplusFails : public platform::IStartupServices {
public:
    void InitializeCom() override { real_.InitializeCom(); }
    void UninitializeCom() override { real_.UninitializeCom(); }
    std::string LoadRawData(HINSTANCE module, int id) override { return real_.LoadRawData(module, id); }
    void InitializeCommonControls() override { real_.InitializeCommonControls(); }
    bool StartGdiplus(ULONG_PTR&) override { return false; }
    void ShutdownGdiplus(ULONG_PTR token) override { real_.ShutdownGdiplus(token); }

private:
    platform::IStartupServices& real_ = platform::RealService<platform::IStartupServices>();
};
using Fake = GdiplusFails;
using Replaced = platform::IStartupServices;
#endif

#ifdef CORVANE_VARIANT_XP_SP2
// 32-bit Windows XP with service pack 2.
class XpSp2 : public FakeOsVersion {
public:
    XpSp2() : FakeOsVersion(MakeOsVersion(5, 1, 2600, L"Service Pack 2", 2), false) {}
};
using Fake = XpSp2;
using Replaced = platform::IOsVersion;
#endif

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, LPWSTR commandLine, int) {
    Fake fake;
    const platform::ReplaceServiceForTesting<Replaced> replaced(fake);
    return app::RunInstaller(instance, commandLine);
}
