#include "install/work_error_report.h"

#include "download/downloader.h"
#include "install/msi_exception.h"
#include "lib/cpsutils/include/installer_exception.h"
#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/text.h"
#include "platform/ui/window.h"

#include <cwctype>

namespace libminiinstaller {

namespace {

std::wstring TrimWhiteSpace(const std::wstring& text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && std::iswspace(text[begin])) ++begin;
    while (end > begin && std::iswspace(text[end - 1])) --end;
    return text.substr(begin, end - begin);
}

}  // namespace

WorkErrorDescription DescribeWorkError(std::exception_ptr failure) {
    WorkErrorDescription description;
    try {
        std::rethrow_exception(failure);
    } catch (const CDownloader::CUserCancelledException&) {
        description.userCancelled = true;
    } catch (const CException& error) {
        description.details = error.message();
    } catch (const MsiException& error) {
        description.details = error.step() + L": " + error.Text();
        description.exitLinkPlace = L"error_" + std::to_wstring(error.code());
    } catch (const std::exception& error) {
        const char* what = error.what();
        description.details = L"Did catch std::exception: " + platform::Utf8ToWide(what ? what : "");
    } catch (...) {
        description.details = L"Unknown error";
    }
    return description;
}

void ReportWorkError(IWorkErrorTarget& target) {
    const WorkErrorDescription description = DescribeWorkError(std::current_exception());
    if (description.userCancelled) {
        target.CloseOrInterrupt();
        return;
    }
    if (description.exitLinkPlace) target.SetExitLinkDetails(*description.exitLinkPlace, description.details);

    if (target.GetPhase() == WorkPhase::Downloading) {
        target.ShowErrorPage(kPackageDownloadFailedKind);
        return;
    }
    std::wstring text = libi18nlite::Translate(L"ReduRozidazad.MsiInstallErrorText");
    text = libi18nlite::ReplaceAll(text, L"{PRODUCT}", target.GetProductName());
    text = libi18nlite::ReplaceAll(text, L"{DETAILS}", TrimWhiteSpace(description.details));
    target.ShowErrorBox(text, target.GetCaption());
    target.CloseOrInterrupt();
}

void CloseOrInterrupt(HWND sheet, const std::function<void()>& showInterruptPage) {
    const platform::ui::Window window(sheet);
    if (window.IsVisible()) {
        showInterruptPage();
    } else {
        window.Destroy();
    }
}

}  // namespace libminiinstaller
