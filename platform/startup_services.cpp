#include "platform/startup_services.h"

#include "platform/gdiplus.h"
#include "platform/installer_exception.h"
#include "platform/service.h"

#include <commctrl.h>
#include <objbase.h>

namespace platform {

namespace {

class StartupServices : public IStartupServices {
public:
    void InitializeCom() override;
    void UninitializeCom() override;
    std::string LoadRawData(HINSTANCE module, int id) override;
    void InitializeCommonControls() override;
    bool StartGdiplus(ULONG_PTR& token) override;
    void ShutdownGdiplus(ULONG_PTR token) override;
};

void StartupServices::InitializeCom() { (void)::CoInitialize(nullptr); }

void StartupServices::UninitializeCom() { ::CoUninitialize(); }

std::string StartupServices::LoadRawData(HINSTANCE module, int id) {
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(id), MAKEINTRESOURCEW(10));
    if (!resource) return std::string();
    const DWORD size = ::SizeofResource(module, resource);
    HGLOBAL loaded = ::LoadResource(module, resource);
    const void* bytes = loaded ? ::LockResource(loaded) : nullptr;
    if (!bytes) return std::string();
    return std::string(static_cast<const char*>(bytes), size);
}

void StartupServices::InitializeCommonControls() {
    INITCOMMONCONTROLSEX controls{};
    controls.dwSize = sizeof(controls);  // 8
    controls.dwICC = ICC_BAR_CLASSES;    // 4
    (void)::InitCommonControlsEx(&controls);
}

// A system without a loadable gdiplus.dll cannot start GDI+ either.
bool StartupServices::StartGdiplus(ULONG_PTR& token) {
    try {
        return platform::StartGdiplus(token);
    } catch (const libminiinstaller::CException&) {
        return false;
    }
}

void StartupServices::ShutdownGdiplus(ULONG_PTR token) { platform::ShutdownGdiplus(token); }

}  // namespace

template <>
IStartupServices& RealService<IStartupServices>() {
    static StartupServices services;
    return services;
}

}  // namespace platform
