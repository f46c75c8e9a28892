#include "platform/msi.h"

namespace platform {

INSTALLUILEVEL SetMsiInternalUi(INSTALLUILEVEL level) { return ::MsiSetInternalUI(level, nullptr); }

INSTALLUI_HANDLERW SetMsiExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) {
    return ::MsiSetExternalUIW(handler, filter, context);
}

UINT OpenMsiPackage(const std::wstring& path, MSIHANDLE* handle) {
    return ::MsiOpenPackageW(path.c_str(), handle);
}

UINT OpenMsiProduct(const std::wstring& productCode, MSIHANDLE* handle) {
    return ::MsiOpenProductW(productCode.c_str(), handle);
}

UINT GetMsiPropertyText(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) {
    return ::MsiGetPropertyW(handle, name.c_str(), buffer, size);
}

UINT EnumMsiRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) {
    return ::MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, index, productCode);
}

UINT ConfigureMsiProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                         const std::wstring& commandLine) {
    return ::MsiConfigureProductExW(productCode.c_str(), level, state, commandLine.c_str());
}

UINT InstallMsiProduct(const std::wstring& packagePath, const std::wstring& commandLine) {
    return ::MsiInstallProductW(packagePath.c_str(), commandLine.c_str());
}

INSTALLSTATE QueryMsiProductState(const std::wstring& productCode) {
    return ::MsiQueryProductStateW(productCode.c_str());
}

UINT CloseAllMsiHandles() { return ::MsiCloseAllHandles(); }

}  // namespace platform
