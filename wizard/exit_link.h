#pragma once
// The web page that ends every run that did not end inside the package's own user interface: the
// interrupt page and the error page each open one in the user's browser when their button is
// pressed, chosen by the page and, on the error page, by the kind of error.

#include "lib/links/url_provider_interfaces.h"
#include "wizard/wizard_navigation.h"

#include <optional>
#include <string>
#include <utility>

namespace libminiinstaller {

// What the choice depends on, as the wizard holds it when the button is pressed.
struct ExitLinkSituation {
    bool onInterruptPage = false;  // otherwise on the error page
    ErrorKind errorKind = ErrorKind::None;
    // Place and reason left by a Windows Installer failure (SetExitLinkDetails).
    std::optional<std::pair<std::wstring, std::wstring>> details;
    // The package's address as the wizard made it (empty before): the link after a failed download.
    std::wstring packageUrl;
    // gaid, said and region, which every other link carries.
    apputils::QueryParameters baseParams;
};

// The link to open; empty when the situation has none (error kind 0). Interrupt page: link 29 with
// the recorded place (and its reason, when not empty), else the place "install_interrupted". Error
// page: kind 1 the package link as it is, kind 2 link 29 with the place "no_admin_privs", kind 3
// link 27, kind 4 link 28.
std::wstring ChooseExitLink(const IURLProvider& links, const ExitLinkSituation& situation);

// Opens `link` in the user's browser (the shell's "open" verb, no owner window); nothing for an
// empty link. A failure to open it is not reported: the run ends either way.
void OpenExitLink(const std::wstring& link);

}  // namespace libminiinstaller
