#pragma once
// The door to Windows Installer (msi.dll): one member per call, with the call's own arguments and
// results. Code above reaches it with platform::Service<platform::IMsi>() at the moment of the call;
// the real adapter passes every call on unchanged. Any thread may call it.

#include "platform/service.h"
#include "platform/unique_handle.h"

#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <string>

namespace platform {

class IMsi {
public:
    virtual ~IMsi() = default;

    // MsiSetInternalUI(level, no window): the previous level, 0 on failure.
    virtual INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) = 0;
    // MsiSetExternalUIW(handler, filter, context): the handler installed before.
    virtual INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) = 0;
    // MsiOpenPackageW(path, handle).
    virtual UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) = 0;
    // MsiOpenProductW(productCode, handle).
    virtual UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) = 0;
    // MsiGetPropertyW(handle, name, buffer, size): size in characters, in and out.
    virtual UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) = 0;
    // MsiCloseHandle(handle).
    virtual UINT CloseHandle(MSIHANDLE handle) = 0;
    // MsiEnumRelatedProductsW(upgradeCode, 0, index, productCode); productCode holds 39 characters.
    virtual UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) = 0;
    // MsiConfigureProductExW(productCode, level, state, commandLine).
    virtual UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                                  const std::wstring& commandLine) = 0;
    // MsiInstallProductW(packagePath, commandLine).
    virtual UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) = 0;
    // MsiQueryProductStateW(productCode).
    virtual INSTALLSTATE QueryProductState(const std::wstring& productCode) = 0;
    // MsiCloseAllHandles(): the number of handles of the calling thread that were still open.
    virtual UINT CloseAllHandles() = 0;
};

template <>
IMsi& RealService<IMsi>();

// Closes through the service that is in place when the owner lets go, as every other call does.
inline MSIHANDLE NoMsiHandle() noexcept { return 0; }
inline void CloseMsiHandle(MSIHANDLE handle) noexcept { Service<IMsi>().CloseHandle(handle); }
using UniqueMsiHandle = UniqueHandle<HandleTraits<MSIHANDLE, NoMsiHandle, &CloseMsiHandle>>;

}  // namespace platform
