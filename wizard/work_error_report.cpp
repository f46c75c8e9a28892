#include "wizard/work_error_report.h"

#include "download/downloader.h"
#include "install/msi_exception.h"
#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/installer_exception.h"
#include "platform/number_text.h"
#include "platform/text.h"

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
    if (!failure) {
        description.details = L"Unknown error";
        return description;
    }
    try {
        std::rethrow_exception(failure);
    } catch (const CDownloader::CUserCancelledException&) {
        description.userCancelled = true;
    } catch (const CException& error) {
        description.details = error.message();
    } catch (const MsiException& error) {
        description.details = error.step() + L": " + error.Text();
        description.exitLinkPlace = L"error_" + platform::DecimalText(error.code());
    } catch (const std::exception& error) {
        const char* what = error.what();
        description.details = L"Did catch std::exception: " + platform::Utf8ToWide(what ? what : "");
    } catch (...) {
        description.details = L"Unknown error";
    }
    return description;
}

void ReportWorkError(std::exception_ptr failure, const IWizardLooks& looks, IWizardNavigation& navigation,
                     IFailedRun& run) {
    const WorkErrorDescription description = DescribeWorkError(failure);
    if (description.userCancelled) {
        run.CloseOrInterrupt();
        return;
    }
    if (description.exitLinkPlace) navigation.SetExitLinkDetails(*description.exitLinkPlace, description.details);

    if (run.GetPhase() == WorkPhase::Downloading) {
        navigation.ShowErrorPage(ErrorKind::PackageDownloadFailed);
        return;
    }
    std::wstring text = libi18nlite::Translate(L"ReduRozidazad.MsiInstallErrorText");
    text = libi18nlite::ReplaceAll(text, L"{PRODUCT}", looks.GetProductName());
    text = libi18nlite::ReplaceAll(text, L"{DETAILS}", TrimWhiteSpace(description.details));
    run.ShowErrorBox(text, looks.GetCaption());
    run.CloseOrInterrupt();
}

void CloseOrInterrupt(IWizardNavigation& navigation) {
    if (navigation.IsSheetVisible()) {
        navigation.ShowInterruptPage();
    } else {
        navigation.CloseSheet();
    }
}

}  // namespace libminiinstaller
