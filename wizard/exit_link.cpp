#include "wizard/exit_link.h"

#include "lib/links/link_table.h"
#include "platform/service.h"
#include "platform/shell.h"

namespace libminiinstaller {

namespace {

constexpr wchar_t kInterruptedPlace[] = L"install_interrupted";
constexpr wchar_t kNoAdminRightsPlace[] = L"no_admin_privs";

}  // namespace

std::wstring ChooseExitLink(const IURLProvider& links, const ExitLinkSituation& situation) {
    apputils::QueryParameters params = situation.baseParams;
    const auto linkWith = [&](apputils::LinkId id) { return links.GetUrl(id, apputils::Place::None, params); };

    if (situation.onInterruptPage) {
        if (situation.details && !situation.details->first.empty()) {
            params[apputils::QueryKey::Place] = situation.details->first;
            if (!situation.details->second.empty()) params[apputils::QueryKey::Reason] = situation.details->second;
        } else {
            params[apputils::QueryKey::Place] = kInterruptedPlace;
        }
        return linkWith(apputils::kUnableToInstallLinkId);
    }
    switch (situation.errorKind) {
    case ErrorKind::PackageDownloadFailed:
        // It already carries the base parameters, with the language, the version and the platform.
        return situation.packageUrl;
    case ErrorKind::SetupInterrupted:
        params[apputils::QueryKey::Place] = kNoAdminRightsPlace;
        return linkWith(apputils::kUnableToInstallLinkId);
    case ErrorKind::PowerPointMissing:
        return linkWith(apputils::kPptNotInstalledLinkId);
    case ErrorKind::PowerPoint2003Only:
        return linkWith(apputils::kOutdatedPptLinkId);
    default:
        return std::wstring();
    }
}

void OpenExitLink(const std::wstring& link) {
    if (link.empty()) return;
    platform::Service<platform::IShell>().Execute(nullptr, L"open", link, nullptr, nullptr, SW_SHOW);
}

}  // namespace libminiinstaller
