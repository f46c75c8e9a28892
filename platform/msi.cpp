#include "platform/msi.h"

namespace platform {

namespace {

class CMsi : public IMsi {
public:
    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override { return ::MsiSetInternalUI(level, nullptr); }

    INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) override {
        return ::MsiSetExternalUIW(handler, filter, context);
    }

    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override {
        return ::MsiOpenPackageW(path.c_str(), handle);
    }

    UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) override {
        return ::MsiOpenProductW(productCode.c_str(), handle);
    }

    UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) override {
        return ::MsiGetPropertyW(handle, name.c_str(), buffer, size);
    }

    UINT CloseHandle(MSIHANDLE handle) override { return ::MsiCloseHandle(handle); }

    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        return ::MsiEnumRelatedProductsW(upgradeCode.c_str(), 0, index, productCode);
    }

    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        return ::MsiConfigureProductExW(productCode.c_str(), level, state, commandLine.c_str());
    }

    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        return ::MsiInstallProductW(packagePath.c_str(), commandLine.c_str());
    }

    INSTALLSTATE QueryProductState(const std::wstring& productCode) override {
        return ::MsiQueryProductStateW(productCode.c_str());
    }

    UINT CloseAllHandles() override { return ::MsiCloseAllHandles(); }
};

}  // namespace

template <>
IMsi& RealService<IMsi>() {
    static CMsi msi;
    return msi;
}

}  // namespace platform
