#pragma once
// A Windows Installer service for tests that passes every call on to Wine's real msi.dll. Tests
// derive from it to watch a call or to answer one themselves, and put their fake in place with
// platform::ReplaceServiceForTesting<platform::IMsi>.

#include "platform/msi.h"

class ForwardingMsi : public platform::IMsi {
public:
    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override { return real_.SetInternalUi(level); }
    INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) override {
        return real_.SetExternalUi(handler, filter, context);
    }
    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override { return real_.OpenPackage(path, handle); }
    UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) override {
        return real_.OpenProduct(productCode, handle);
    }
    UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) override {
        return real_.GetProperty(handle, name, buffer, size);
    }
    UINT CloseHandle(MSIHANDLE handle) override { return real_.CloseHandle(handle); }
    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        return real_.EnumRelatedProducts(upgradeCode, index, productCode);
    }
    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        return real_.ConfigureProduct(productCode, level, state, commandLine);
    }
    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        return real_.InstallProduct(packagePath, commandLine);
    }
    INSTALLSTATE QueryProductState(const std::wstring& productCode) override {
        return real_.QueryProductState(productCode);
    }
    UINT CloseAllHandles() override { return real_.CloseAllHandles(); }

    // The internal user-interface level msi.dll holds now (MsiSetInternalUI with
    // INSTALLUILEVEL_NOCHANGE answers it and changes nothing).
    INSTALLUILEVEL CurrentLevel() { return real_.SetInternalUi(INSTALLUILEVEL_NOCHANGE); }

private:
    platform::IMsi& real_ = platform::RealService<platform::IMsi>();
};
