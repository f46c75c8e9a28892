#pragma once
// The Windows services the entry point prepares and releases, behind one seam so that a test build
// of the program can make one of them fail.

#include "platform/os_version.h"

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
    // LoadLibraryW(name); null on failure.
    virtual HMODULE LoadModule(const wchar_t* name) = 0;
    virtual void ReleaseModule(HMODULE module) = 0;
    virtual const IOsVersionSource& OsVersion() const = 0;
};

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
    const IOsVersionSource& OsVersion() const override { return osVersion_; }

private:
    OsVersionSource osVersion_;
};

}  // namespace platform
