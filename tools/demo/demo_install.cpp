// The demonstration's stand-in for the wizard's download page, until the wizard exists: downloads
// the package from the given address into the run's temporary folder with the program's
// downloader, then verifies and installs it with the program's installer driver, showing progress
// in a small window that the package's first dialog hides. Prints each step.
//   demo_install <package address> <installation folder>
#include "download/downloader.h"
#include "install/installer.h"
#include "install/msi_exception.h"
#include "install/package_location.h"
#include "lib/productconfig/product_information.h"
#include "lib/productconfig/system_probes.h"
#include "platform/text.h"
#include "platform/ui/window.h"
#include "wizard/work_error_report.h"

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>

namespace {

void Say(const std::wstring& text) {
    std::printf("%s\n", platform::WideToUtf8(text).c_str());
    std::fflush(stdout);
}

// Keeps the window alive until `running` turns false, calling `tick` every 100 ms.
void PumpWhile(const std::function<bool()>& running, const std::function<void()>& tick) {
    while (running()) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        tick();
        ::Sleep(100);
    }
}

reg_utils::CProductInformation DefaultProduct() {
    productconfig::ProductConfig config;
    config.product = config.subProduct = 14;
    config.region = cvinfo::CorvaneRegion::Europe;
    config.language = cvinfo::CorvaneLang::English;
    config.moduleProductName = L"Corvane Web Setup";
    config.moduleProductVersion = {9, 7, 0, 23};
    return reg_utils::CProductInformation(config, reg_utils::CRegInfoFactory());
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
    const int argc = __argc;
    wchar_t** argv = __wargv;
    if (argc != 3) {
        Say(L"usage: demo_install <package address> <installation folder>");
        return 2;
    }
    const std::wstring address = argv[1];
    const std::wstring folder = argv[2];

    const platform::ui::Window window(::CreateWindowExW(0, L"STATIC", L"Corvane Motion Studio 9 Setup",
                                                        WS_OVERLAPPEDWINDOW | WS_VISIBLE, 100, 100, 520, 140,
                                                        nullptr, nullptr, nullptr, nullptr));
    const auto product = DefaultProduct();
    libminiinstaller::CPackageLocation location(product, L"", L"");
    try {
        const std::wstring package = location.GetPackagePath(productconfig::IsWow64());
        Say(L"Downloading " + address + L"\n  into " + package);
        libminiinstaller::CDownloader downloader;
        downloader.Start(address, package);
        PumpWhile([&] { return downloader.IsRunning(); }, [&] {
            wchar_t text[128];
            std::swprintf(text, 128, L"Downloading the package: %.1f of %.1f MB",
                          downloader.GetDownloadedBytes() / 1048576.0, downloader.GetTotalBytes() / 1048576.0);
            window.SetText(text);
        });
        downloader.Wait();
        Say(L"Downloaded " + std::to_wstring(downloader.GetDownloadedBytes()) + L" bytes");

        Say(L"Verifying the signature and installing into " + folder);
        window.SetText(L"Installing...");
        libminiinstaller::CInstaller installer;
        installer.Start(package, window.handle(), folder, false, false);
        PumpWhile([&] { return installer.IsRunning(); }, [] {});
        installer.Wait();
        Say(window.IsVisible() ? L"Installed; the package showed no dialog" : L"Installed through the package's dialogs");
    } catch (...) {
        const auto description = libminiinstaller::DescribeWorkError(std::current_exception());
        Say(L"Failed: " + description.details);
        window.Destroy();
        return 1;
    }
    window.Destroy();
    return 0;
}
