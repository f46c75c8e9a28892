#pragma once
// The start-up request, which tells the site that the installer started. Nothing depends on it: it
// is sent once, in the background, after the wizard's sheet has shown and painted; a request that
// cannot be sent, or that is still under way when the wizard ends, is given up. User-interface
// thread only.

#include "download/downloader.h"
#include "platform/ui/window.h"

#include <functional>
#include <string>

namespace libminiinstaller {

class CStartupNotification {
public:
    // `address` makes the request's address when it is sent; none: no request (the elevated copy).
    explicit CStartupNotification(std::function<std::wstring()> address) : address_(std::move(address)) {}
    // A request under way gets a moment to finish, then is given up: a site that holds it must not
    // hold the program's end.
    ~CStartupNotification();

    CStartupNotification(const CStartupNotification&) = delete;
    CStartupNotification& operator=(const CStartupNotification&) = delete;

    // The sheet has shown: while the request is due, a timer of the sheet's brings it. Timer messages
    // come after every other message and after painting, and the request loads the internet library,
    // which the first page does not need.
    void OnSheetShown(const platform::ui::Window& sheet) const;
    // The sheet's WM_TIMER: true for this notification's timer, which sends the request once.
    bool OnSheetTimer(const platform::ui::Window& sheet, UINT_PTR timer);

private:
    std::function<std::wstring()> address_;  // emptied once the request is sent
    CDownloader downloader_;
};

}  // namespace libminiinstaller
