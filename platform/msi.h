#pragma once
// The door to Windows Installer (msi.dll): one thin function per call the installer driver makes,
// with the call's own arguments and results. Any thread may call these.

#include "platform/unique_handle.h"

#include <windows.h>
#include <msi.h>
#include <msiquery.h>

#include <string>

namespace platform {

inline MSIHANDLE NoMsiHandle() noexcept { return 0; }
inline void CloseMsiHandle(MSIHANDLE handle) noexcept { ::MsiCloseHandle(handle); }
using UniqueMsiHandle = UniqueHandle<HandleTraits<MSIHANDLE, NoMsiHandle, &CloseMsiHandle>>;

// MsiSetInternalUI(level, no window): the previous level, 0 on failure.
INSTALLUILEVEL SetMsiInternalUi(INSTALLUILEVEL level);
// MsiSetExternalUIW(handler, filter, context): the handler installed before.
INSTALLUI_HANDLERW SetMsiExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context);
// MsiOpenPackageW(path, handle).
UINT OpenMsiPackage(const std::wstring& path, MSIHANDLE* handle);
// MsiOpenProductW(productCode, handle).
UINT OpenMsiProduct(const std::wstring& productCode, MSIHANDLE* handle);
// MsiGetPropertyW(handle, name, buffer, size): size in characters, in and out.
UINT GetMsiPropertyText(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size);
// MsiEnumRelatedProductsW(upgradeCode, 0, index, productCode); productCode holds 39 characters.
UINT EnumMsiRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode);
// MsiConfigureProductExW(productCode, level, state, commandLine).
UINT ConfigureMsiProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                         const std::wstring& commandLine);
// MsiInstallProductW(packagePath, commandLine).
UINT InstallMsiProduct(const std::wstring& packagePath, const std::wstring& commandLine);
// MsiQueryProductStateW(productCode).
INSTALLSTATE QueryMsiProductState(const std::wstring& productCode);
// MsiCloseAllHandles(): the number of handles of the calling thread that were still open.
UINT CloseAllMsiHandles();

}  // namespace platform
