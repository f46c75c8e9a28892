#include "app/startup.h"

#include "app/os_gate.h"
#include "app/single_instance.h"
#include "app/startup_messages.h"
#include "lib/i18n/catalog.h"
#include "lib/links/url_provider.h"
#include "lib/productconfig/installer_settings.h"
#include "lib/productconfig/product_information.h"
#include "lib/productconfig/system_probes.h"
#include "platform/dll_search.h"
#include "platform/message_box.h"
#include "platform/os_version.h"
#include "platform/service.h"
#include "platform/startup_services.h"
#include "platform/text.h"
#include "platform/ui/app_module.h"
#include "platform/ui/window.h"
#include "resources/resource_ids.h"
#include "wizard/relaunch_command_line.h"
#include "wizard/running_wizard.h"
#include "wizard/setup_wizard.h"

#include <exception>
#include <stdexcept>
#include <string>

namespace app {

namespace {

platform::IStartupServices& Services() { return platform::Service<platform::IStartupServices>(); }

// GDI+ from a successful start until the end of the run.
class GdiplusSession {
public:
    GdiplusSession() {
        if (!Services().StartGdiplus(token_)) throw std::runtime_error("GDI+ initialization failed");
    }
    ~GdiplusSession() { Services().ShutdownGdiplus(token_); }
    GdiplusSession(const GdiplusSession&) = delete;
    GdiplusSession& operator=(const GdiplusSession&) = delete;

private:
    ULONG_PTR token_ = 0;
};

void LoadCatalog(HINSTANCE instance) {
    libi18nlite::MessageMap messages;
    {
        const std::string bytes = Services().LoadRawData(instance, IDR_CATALOG);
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
void RunWizard(HINSTANCE instance, const wchar_t* commandLine) {
    const std::wstring relaunchPath = libminiinstaller::ReadRelaunchFolder(commandLine ? commandLine : L"");
    const bool relaunched = !relaunchPath.empty();

    const reg_utils::CProductInformation productInformation = BuildProductInformation();
    const std::wstring productName = productconfig::GetProductFullNameWithVersion(
        productInformation.GetProduct(), productconfig::kProductVersionText);
    // One wizard per product: a second start shows the running one and ends before anything else.
    const SingleInstance claim(productName, relaunched);
    if (!claim.IsFirst()) {
        libminiinstaller::BringRunningWizardToFront(productName);
        Services().UninitializeCom();
        return;
    }

    // Only what the first page needs is prepared here. No page holds a rich-edit control, and the
    // internet, trust and installer libraries are loaded where they are first used (the start-up
    // request waits for the sheet to show).
    Services().InitializeCommonControls();
    platform::ui::AppModule module(instance);
    GdiplusSession gdiplus;

    // Each declared after what it is built over, so it is destroyed before it.
    const libminiinstaller::URLProvider urlProvider(productInformation);
    libminiinstaller::CSetupWizard wizard(urlProvider, productInformation, relaunched);
    if (relaunched) wizard.UseHandedOverInstallDir(relaunchPath);
    wizard.RunModal(platform::ui::ActiveWindow().handle());
    if (wizard.HandedOver()) claim.WaitForElevatedCopy(wizard.ElevatedCopy());

    module.Terminate();
    Services().UninitializeCom();
}

// Shows what escaped the run. When the caption itself cannot be produced (the configured product id
// is not one of the family's), the box still appears, under the catalog's setup caption with the
// maker's name in place of the product's.
void ShowTopLevelError(const std::exception& error) {
    const std::wstring text = platform::Utf8ToWide(error.what());
    try {
        ShowStartupError(text);
    } catch (const std::exception&) {
        platform::ShowMessageBox(nullptr, text, GetFallbackStartupCaption(), MB_OK | MB_ICONERROR);
    }
}

// The version the system reports; empty when the query fails.
std::optional<platform::OsVersion> ReportedOsVersion() {
    platform::OsVersion version;
    if (!platform::Service<platform::IOsVersion>().GetVersion(version)) return std::nullopt;
    return version;
}

}  // namespace

int RunInstaller(HINSTANCE instance, const wchar_t* commandLine) {
    // First of all: a DLL left beside the program (in a downloads folder, say) must never be loaded
    // in place of a system one.
    platform::RestrictDllSearchToSystemFolder();
    try {
        Services().InitializeCom();
        LoadCatalog(instance);
        if (auto refusal = CheckOperatingSystem(ReportedOsVersion(), productconfig::IsWow64())) {
            ShowStartupWarning(FormatServicePackMessage(refusal->windowsName, refusal->requiredServicePack));
            return 0;
        }
        RunWizard(instance, commandLine);
    } catch (const std::exception& error) {
        ShowTopLevelError(error);
    }
    return 0;
}

}  // namespace app
