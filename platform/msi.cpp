#include "platform/msi.h"

#include "platform/system_module.h"

namespace platform {

namespace {

// Every call goes to the system folder's msi.dll, loaded with the adapter on first use.
class CMsi : public IMsi {
public:
    INSTALLUILEVEL SetInternalUi(INSTALLUILEVEL level) override { return setInternalUi_(level, nullptr); }

    INSTALLUI_HANDLERW SetExternalUi(INSTALLUI_HANDLERW handler, DWORD filter, void* context) override {
        return setExternalUi_(handler, filter, context);
    }

    UINT OpenPackage(const std::wstring& path, MSIHANDLE* handle) override {
        return openPackage_(path.c_str(), handle);
    }

    UINT OpenProduct(const std::wstring& productCode, MSIHANDLE* handle) override {
        return openProduct_(productCode.c_str(), handle);
    }

    UINT GetProperty(MSIHANDLE handle, const std::wstring& name, wchar_t* buffer, DWORD* size) override {
        return getProperty_(handle, name.c_str(), buffer, size);
    }

    UINT CloseHandle(MSIHANDLE handle) override { return closeHandle_(handle); }

    UINT EnumRelatedProducts(const std::wstring& upgradeCode, DWORD index, wchar_t* productCode) override {
        return enumRelatedProducts_(upgradeCode.c_str(), 0, index, productCode);
    }

    UINT ConfigureProduct(const std::wstring& productCode, int level, INSTALLSTATE state,
                          const std::wstring& commandLine) override {
        return configureProduct_(productCode.c_str(), level, state, commandLine.c_str());
    }

    UINT InstallProduct(const std::wstring& packagePath, const std::wstring& commandLine) override {
        return installProduct_(packagePath.c_str(), commandLine.c_str());
    }

    INSTALLSTATE QueryProductState(const std::wstring& productCode) override {
        return queryProductState_(productCode.c_str());
    }

    UINT CloseAllHandles() override { return closeAllHandles_(); }

private:
    const SystemModule msi_{L"msi.dll"};
    const SystemFunction<decltype(&::MsiSetInternalUI)> setInternalUi_{msi_, "MsiSetInternalUI"};
    const SystemFunction<decltype(&::MsiSetExternalUIW)> setExternalUi_{msi_, "MsiSetExternalUIW"};
    const SystemFunction<decltype(&::MsiOpenPackageW)> openPackage_{msi_, "MsiOpenPackageW"};
    const SystemFunction<decltype(&::MsiOpenProductW)> openProduct_{msi_, "MsiOpenProductW"};
    const SystemFunction<decltype(&::MsiGetPropertyW)> getProperty_{msi_, "MsiGetPropertyW"};
    const SystemFunction<decltype(&::MsiCloseHandle)> closeHandle_{msi_, "MsiCloseHandle"};
    const SystemFunction<decltype(&::MsiEnumRelatedProductsW)> enumRelatedProducts_{msi_, "MsiEnumRelatedProductsW"};
    const SystemFunction<decltype(&::MsiConfigureProductExW)> configureProduct_{msi_, "MsiConfigureProductExW"};
    const SystemFunction<decltype(&::MsiInstallProductW)> installProduct_{msi_, "MsiInstallProductW"};
    const SystemFunction<decltype(&::MsiQueryProductStateW)> queryProductState_{msi_, "MsiQueryProductStateW"};
    const SystemFunction<decltype(&::MsiCloseAllHandles)> closeAllHandles_{msi_, "MsiCloseAllHandles"};
};

}  // namespace

template <>
IMsi& RealService<IMsi>() {
    static CMsi msi;
    return msi;
}

}  // namespace platform
