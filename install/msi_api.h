#pragma once
// The Windows Installer calls of the installer driver, behind an interface so that a test can
// make one call answer what the real msi.dll cannot be brought to answer (a cancelled removal, a
// restart request). CMsiApi passes every call to msi.dll unchanged.

#include "platform/msi.h"

#include <string>

namespace libminiinstaller {

class IMsiApi {
public:
    virtual ~IMsiApi() = default;
    virtual INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) = 0;
    virtual INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) = 0;
    virtual UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) = 0;
    virtual UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) = 0;
    virtual UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) = 0;
    virtual UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) = 0;
    virtual UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                                  const std::wstring& commandLine) = 0;
    virtual UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) = 0;
};

class CMsiApi : public IMsiApi {
public:
    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override { return platform::SetMsiInternalUi(level); }
    INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) override {
        return platform::SetMsiExternalUi(handler, filter, context);
    }
    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override {
        return platform::OpenMsiPackage(path, handle);
    }
    UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) override {
        return platform::OpenMsiProduct(productCode, handle);
    }
    UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) override {
        return platform::GetMsiPropertyText(handle, name, buffer, size);
    }
    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        return platform::EnumMsiRelatedProducts(upgradeCode, index, productCode);
    }
    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        return platform::ConfigureMsiProduct(productCode, level, state, commandLine);
    }
    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        return platform::InstallMsiProduct(packagePath, commandLine);
    }
};

}  // namespace libminiinstaller
