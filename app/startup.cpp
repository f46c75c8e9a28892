#include "app/startup.h"

#include "app/command_line.h"
#include "app/os_gate.h"
#include "lib/i18n/catalog.h"
#include "lib/i18n/startup_messages.h"
#include "lib/links/url_provider.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_information.h"
#include "platform/message_box.h"
#include "platform/text.h"
#include "platform/ui/app_module.h"
#include "platform/ui/window.h"
#include "wizard/setup_wizard.h"

#include <exception>
#include <stdexcept>
#include <string>
#include <vector>

namespace app {

namespace {

constexpr int kCatalogResourceId = 203;

// GDI+ from a successful start until the end of the run.
class GdiplusSession {
public:
    explicit GdiplusSession(platform::IStartupServices& services) : services_(services) {
        if (!services_.StartGdiplus(token_)) throw std::runtime_error("GDI+ initialization failed");
    }
    ~GdiplusSession() { services_.ShutdownGdiplus(token_); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    platform::IStartupServices& services_;
    ULONG_PTR token_ = 0;
};

// The rich-edit library, loaded so that its window class exists; a failed load is no error.
class RichEditLibrary {
public:
    explicit RichEditLibrary(platform::IStartupServices& services)
        : services_(services), module_(services.LoadModule(L"MSFTEDIT.DLL")) {}
    ~RichEditLibrary() {
        if (module_) services_.ReleaseModule(module_);
    }
    RichEditLibrary(const RichEditLibrary&) = delete;
    RichEditLibrary& operator=(const RichEditLibrary&) = delete;

private:
    platform::IStartupServices& services_;
    HMODULE module_;
};

void LoadCatalog(HINSTANCE instance, platform::IStartupServices& services) {
    libi18nlite::MessageMap messages;
    {
        const std::string bytes = services.LoadRawData(instance, kCatalogResourceId);
        messages = libi18nlite::ReadCatalog(bytes);
    }  // the copied bytes are released here
    libi18nlite::InstallCatalog(std::move(messages));
}

// The factory is needed only while the product information is built.
reg_utils::CProductInformation BuildProductInformation() {
    const productconfig::ProductConfig config = productconfig::ReadInstallerSettings();
    const reg_utils::CRegInfoFactory factory;
    return reg_utils::CProductInformation(config, factory);
}

// Steps after the operating-system gate; objects are released in reverse order on every path.
void RunWizard(HINSTANCE instance, const wchar_t* commandLine, platform::IStartupServices& services) {
    services.InitializeCommonControls();
    platform::ui::AppModule module(instance);
    GdiplusSession gdiplus(services);
    RichEditLibrary richEdit(services);

    const std::vector<std::wstring> arguments = SplitCommandLine(commandLine ? commandLine : L"");
    const std::wstring relaunchPath = GetRelaunchPath(arguments);
    const bool relaunched = !relaunchPath.empty();

    const reg_utils::CProductInformation productInformation = BuildProductInformation();
    // Each declared after what it is built over, so it is destroyed before it.
    const libminiinstaller::URLProvider urlProvider(productInformation);
    libminiinstaller::CSetupWizard wizard(urlProvider, productInformation, relaunched);
    if (relaunched) wizard.UseHandedOverInstallDir(relaunchPath);
    wizard.RunModal(platform::ui::ActiveWindow().handle());

    module.Terminate();
    services.UninitializeCom();
}

// Shows what escaped the run. When the caption itself cannot be produced (the configured product id
// is not one of the family's), the box still appears, under the catalog's setup caption with the
// maker's name in place of the product's.
void ShowTopLevelError(const std::exception& error) {
    const std::wstring text = platform::Utf8ToWide(error.what());
    try {
        libi18nlite::ShowStartupError(text);
    } catch (const std::exception&) {
        platform::ShowMessageBox(nullptr, text, libi18nlite::GetFallbackStartupCaption(), MB_OK | MB_ICONERROR);
    }
}

}  // namespace

int RunInstaller(HINSTANCE instance, const wchar_t* commandLine, platform::IStartupServices& services) {
    try {
        services.InitializeCom();
        LoadCatalog(instance, services);
        if (auto refusal = CheckOperatingSystem(services.OsVersion())) {
            libi18nlite::ShowStartupWarning(
                libi18nlite::FormatServicePackMessage(refusal->windowsName, refusal->requiredServicePack));
            return 0;
        }
        RunWizard(instance, commandLine, services);
    } catch (const std::exception& error) {
        ShowTopLevelError(error);
    }
    return 0;
}

}  // namespace app
