#include "wizard/startup_notification.h"

#include <chrono>

namespace libminiinstaller {

namespace {

// The sheet's only timer.
constexpr UINT_PTR kStartupRequestTimer = 1;

}  // namespace

CStartupNotification::~CStartupNotification() {
    constexpr std::chrono::milliseconds kGrace{500};
    downloader_.StopWithin(kGrace);
}

void CStartupNotification::OnSheetShown(const platform::ui::Window& sheet) const {
    if (address_) sheet.SetTimer(kStartupRequestTimer, 0);
}

bool CStartupNotification::OnSheetTimer(const platform::ui::Window& sheet, UINT_PTR timer) {
    if (timer != kStartupRequestTimer) return false;
    sheet.KillTimer(kStartupRequestTimer);
    if (!address_) return true;
    const std::function<std::wstring()> address = std::exchange(address_, nullptr);
    try {
        // No destination: only the request and its status.
        downloader_.Start(address(), std::wstring());
    } catch (...) {
        // Only the site learns anything from the request; the run goes on without it.
    }
    return true;
}

}  // namespace libminiinstaller
