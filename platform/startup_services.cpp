#include "platform/startup_services.h"

#include "platform/service.h"

#include <commctrl.h>
#include <objbase.h>

// GDI+ flat start-up API (gdiplus.dll); declared here to keep the GDI+ C++ headers out of this file.
namespace {
struct GdiplusStartupInput {
    UINT32 GdiplusVersion;
    void* DebugEventCallback;
    BOOL SuppressBackgroundThread;
    BOOL SuppressExternalCodecs;
};
}  // namespace
extern "C" int WINAPI GdiplusStartup(ULONG_PTR* token, const GdiplusStartupInput* input, void* output);
extern "C" void WINAPI GdiplusShutdown(ULONG_PTR token);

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
    HMODULE LoadModule(const wchar_t* name) override;
    void ReleaseModule(HMODULE module) override;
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

bool StartupServices::StartGdiplus(ULONG_PTR& token) {
    GdiplusStartupInput input{1, nullptr, FALSE, FALSE};
    return GdiplusStartup(&token, &input, nullptr) == 0;  // 0: Gdiplus::Ok
}

void StartupServices::ShutdownGdiplus(ULONG_PTR token) { GdiplusShutdown(token); }

HMODULE StartupServices::LoadModule(const wchar_t* name) { return ::LoadLibraryW(name); }

void StartupServices::ReleaseModule(HMODULE module) { ::FreeLibrary(module); }

}  // namespace

template <>
IStartupServices& RealService<IStartupServices>() {
    static StartupServices services;
    return services;
}

}  // namespace platform
