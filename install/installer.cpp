#include "install/installer.h"

#include "install/msi_exception.h"
#include "install/package_product.h"
#include "install/package_verification.h"
#include "platform/installer_exception.h"
#include "platform/msi.h"
#include "platform/thread.h"
#include "platform/ui/window.h"

#include <vector>

namespace libminiinstaller {

namespace {

constexpr UINT kShowDialogMessageMask = 0xFF000000;
constexpr const wchar_t* kRemoveCommandLine = L"FORCEREMOVE=\"1\"";
// A restart request (needed, or already started) still means the product was installed or removed.
constexpr UINT kSuccessRebootRequired = 3010;
constexpr UINT kSuccessRebootInitiated = 1641;

platform::IMsi& Msi() { return platform::Service<platform::IMsi>(); }

bool Succeeded(UINT result) {
    return result == ERROR_SUCCESS || result == kSuccessRebootRequired || result == kSuccessRebootInitiated;
}

// Puts the internal user-interface level back when a scope ends, however it ends.
class InternalUiRestorer {
public:
    explicit InternalUiRestorer(INSTALLUILEVEL previous) : previous_(previous) {}
    ~InternalUiRestorer() { Msi().SetInternalUi(previous_); }
    InternalUiRestorer(const InternalUiRestorer&) = delete;
    InternalUiRestorer& operator=(const InternalUiRestorer&) = delete;

private:
    INSTALLUILEVEL previous_;
};

void SetInternalUiOrThrow(INSTALLUILEVEL level) {
    if (Msi().SetInternalUi(level) == 0) throw CException(L"Set internal ui");
}

// One property of an open package or product. Throws MsiException "Get msi property".
std::wstring GetMsiProperty(MSIHANDLE handle, const std::wstring& name) {
    wchar_t empty[1] = {L'\0'};
    DWORD size = 0;
    UINT result = Msi().GetProperty(handle, name, empty, &size);
    if (result != ERROR_MORE_DATA) throw MsiException(result, L"Get msi property");

    std::vector<wchar_t> buffer(size + 1);
    size = static_cast<DWORD>(buffer.size());
    result = Msi().GetProperty(handle, name, buffer.data(), &size);
    if (result != ERROR_SUCCESS) throw MsiException(result, L"Get msi property");
    return std::wstring(buffer.data());
}

// Opens `productCode` and reads FORCEREMOVE; false when the product cannot be opened.
bool DeclaresForceRemove(const std::wstring& productCode) {
    platform::UniqueMsiHandle product;
    if (Msi().OpenProduct(productCode, product.put()) != ERROR_SUCCESS) return false;
    return !GetMsiProperty(product.get(), L"FORCEREMOVE").empty();
}

// Removes the installed related product when it declares FORCEREMOVE. False when the user
// cancelled the removal, so that nothing is installed.
bool RemoveRelatedProduct(const std::wstring& upgradeCode) {
    wchar_t productCode[39] = {};
    if (Msi().EnumRelatedProducts(upgradeCode, 0, productCode) != ERROR_SUCCESS) return true;

    // The check runs quietly; the removal itself runs with the full user interface again, so the
    // user sees the older product go and may cancel it.
    bool forceRemove = false;
    {
        const InternalUiRestorer restorer(Msi().SetInternalUi(INSTALLUILEVEL_NONE));
        forceRemove = DeclaresForceRemove(productCode);
    }
    if (!forceRemove) return true;

    const UINT result = Msi().ConfigureProduct(productCode, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT, kRemoveCommandLine);
    if (Succeeded(result) || result == ERROR_UNKNOWN_PRODUCT) return true;
    if (result == ERROR_INSTALL_USEREXIT) return false;
    throw MsiException(result, L"Remove product");
}

}  // namespace

CInstaller::~CInstaller() { task_.Stop(); }

void CInstaller::Start(const InstallRequest& request) {
    task_.Stop();
    owner_ = request.owner;
    installed_ = false;
    dialogThread_ = 0;
    task_.Start([this, request](const std::atomic<bool>& /*cancelled*/) { installed_ = Install(request); });
}

bool CInstaller::Install(const InstallRequest& request) {
    // Held until the installation has returned: what was checked is what gets installed.
    const platform::UniqueFileHandle heldPackage = OpenVerifiedPackage(request.packagePath, CORVANE_PUBLISHER_NAME);

    SetInternalUiOrThrow(INSTALLUILEVEL_NONE);
    bool installed = false;
    std::wstring upgradeCode;
    {
        platform::UniqueMsiHandle package;
        const UINT result = Msi().OpenPackage(request.packagePath, package.put());
        if (result != ERROR_SUCCESS) throw MsiException(result, L"Open package");
        // Read while the checked file is held, before anything is changed: a package of another
        // product is refused like an unsigned one.
        RequirePackageOfProduct(GetMsiProperty(package.get(), L"ProductName"), request.productName);
        installed = !GetMsiProperty(package.get(), L"Installed").empty();
        upgradeCode = GetMsiProperty(package.get(), L"UpgradeCode");
    }

    SetInternalUiOrThrow(INSTALLUILEVEL_FULL);
    if (Msi().SetExternalUi(&CInstaller::MsiUiHandler, INSTALLLOGMODE_SHOWDIALOG, this) != nullptr) {
        throw CException(L"Set external ui");
    }

    if (request.installDirRegistered && (!installed || request.installDirChanged)) {
        if (!RemoveRelatedProduct(upgradeCode)) return false;
    }

    const UINT result = Msi().InstallProduct(request.packagePath, BuildInstallCommandLine(request.installDir));
    if (result == ERROR_INSTALL_USEREXIT) return false;
    if (!Succeeded(result)) throw MsiException(result, L"Install product");
    return true;
}

int WINAPI CInstaller::MsiUiHandler(void* context, UINT messageType, const wchar_t* /*message*/) {
    // Windows Installer calls this, and nothing may unwind through it. Hiding the wizard is all it
    // does; a wizard left visible harms nothing, so a failure to hide it is dropped.
    try {
        if ((messageType & kShowDialogMessageMask) == INSTALLMESSAGE_SHOWDIALOG) {
            // Asynchronously: the wizard's thread may at this moment be waiting for this installation
            // to end (when the wizard is being destroyed), and would never answer a ShowWindow.
            auto* installer = static_cast<CInstaller*>(context);
            platform::ui::Window(installer->owner_).ShowAsync(SW_HIDE);
            // The package's windows belong to the thread it calls this on.
            installer->dialogThread_ = platform::CurrentThreadId();
        }
    } catch (...) {
    }
    return 0;
}

std::wstring CInstaller::BuildInstallCommandLine(const std::wstring& installDir) {
    return L"SHOWSTARTPAGES=\"\" FORCEINSTALLDIR2=\"" + installDir + L"\"";
}

}  // namespace libminiinstaller
