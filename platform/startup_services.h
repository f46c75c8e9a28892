#pragma once
// The door to the Windows services the entry point prepares and releases (COM, resources, common
// controls, GDI+).

#include <windows.h>

#include <string>

namespace platform {

class IStartupServices {
public:
    virtual ~IStartupServices() = default;

    virtual void InitializeCom() = 0;    // CoInitialize(NULL); the result is ignored
    virtual void UninitializeCom() = 0;  // CoUninitialize
    // The bytes of raw-data resource `id` (type 10) of `module`; empty when the resource is missing.
    virtual std::string LoadRawData(HINSTANCE module, int id) = 0;
    // InitCommonControlsEx with size 8 and class flags 4; the result is ignored.
    virtual void InitializeCommonControls() = 0;
    // GdiplusStartup with input version 1; false unless the status is Ok.
    virtual bool StartGdiplus(ULONG_PTR& token) = 0;
    virtual void ShutdownGdiplus(ULONG_PTR token) = 0;
};

}  // namespace platform
