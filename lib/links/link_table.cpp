#include "lib/links/link_table.h"

#include <map>
#include <stdexcept>

namespace apputils {

namespace {

constexpr LinkFlags kNone = 0;
constexpr LinkFlags kEdition = LinkFlag::AddEdition;
constexpr LinkFlags kDiagnostics = LinkFlag::AddOs | LinkFlag::AddPp | LinkFlag::AddEdition;
constexpr LinkFlags kUntracked = LinkFlag::OmitTrackingIds;
constexpr LinkFlags kRegional = LinkFlag::AddEdition | LinkFlag::AddRegion;

}  // namespace

const LinkRow kLinkTable[51] = {
    // Help, support and community
    {L"supportUrl", L"/go/support", kDiagnostics, 1},
    {L"communityUrl", L"/go/community", kNone, 3},
    {L"revertProductUrl", L"/go/revert-product", kRegional, 16},
    {L"feedbackUrl", L"/go/send-feedback", kNone, 4},
    {L"helpUrl", L"/go/docs/{PRODUCT_SHORT_ID}/{MM_VERSION}", kNone, 7},
    {L"tutorialsUrl", L"/go/tutorials/{PRODUCT_SHORT_ID}", kNone, 5},
    {L"charactersUrl", L"/go/characters", kNone, 6},
    {L"bbPluginUrl", L"/go/bb-plugin", kNone, 12},
    {L"microphoneWizardUrl", L"/go/docs/{PRODUCT_SHORT_ID}/{MM_VERSION}/learn-more-about-microphone", kNone, 20},
    {L"learnMoreAboutRestartingFailedQuizUrl",
     L"/go/docs/{PRODUCT_SHORT_ID}/{MM_VERSION}/learn-more-about-restarting-failed-quiz", kNone, 21},
    {L"checkInternetConnection", L"/go/articles/how-to-test-the-Internet-connection", kNone, 22},
    {L"learnMoreAboutCeiProgramUrl", L"/go/docs/{PRODUCT_SHORT_ID}/{MM_VERSION}/learn-more-about-cei-program", kNone,
     23},
    {L"learnMoreAboutManualUploadUrl",
     L"/go/docs/{SUB_PRODUCT_SHORT_ID}/{MM_VERSION}/learn-more-about-manual-upload", kNone, 24},
    {L"installVBAHelpUrl", L"/go/install-vba", kNone, 26},
    {L"manageAccount", L"/go/manage_account", kNone, 25},
    {L"servicesSubscriptionAgreement", L"/go/services-subscription-agreement", kNone, 35},
    {L"privacyPolicy", L"/go/privacy-policy", kNone, 36},
    {L"whatsNewUrl", L"/go/whats-new/{PRODUCT_SHORT_ID}/{MM_VERSION}", kNone, 0},
    {L"buyUrl", L"/go/buy/{PRODUCT_SHORT_ID}", kEdition, 8},
    {L"trialExpiredUrl", L"/go/trial-expired/{PRODUCT_SHORT_ID}", kEdition, 9},
    {L"releaseNotesUrl", L"/go/release-notes/{PRODUCT_SHORT_ID}/{MM_VERSION}", kNone, 10},
    {L"systemRequirementsUrl", L"/go/system-requirements/{PRODUCT_SHORT_ID}", kNone, 11},
    {L"licenseAgreementUrl", L"/go/license-agreement", kNone, 13},
    {L"contactSalesUrl", L"/go/contact-sales", kRegional, 14},
    {L"reportProblemUrl", L"/go/report-a-problem", kDiagnostics, 15},
    {L"updatesUrl", L"/go/updates/{PRODUCT_ID_LNG}", kNone, 17},
    {L"forumUrl", L"/go/forum/{PRODUCT_SHORT_ID}", kNone, 18},
    {L"webinarsUrl", L"/go/webinars", kNone, 19},
    {L"uninstallSurveyUrl", L"/go/uninstall-survey", kUntracked, 33},
    {L"keyboardShortcutsUrl", L"/go/docs/{PRODUCT_SHORT_ID}/{MM_VERSION}/keyboard-shortcuts", kNone, 34},
    // Reached through their own operations of the provider
    {link_keys::kArticle, L"/go/articles", kNone, kNoLinkId},
    {link_keys::kActivationHelp, L"/go/activation-help", kDiagnostics, kNoLinkId},
    {link_keys::kUpgrade, L"/go/upgrade/{PRODUCT_SHORT_ID}", kEdition, kNoLinkId},
    {link_keys::kPurchase, L"/go/purchase/{SUB_PRODUCT_SHORT_ID}", kEdition, kNoLinkId},
    // Web services: learning site, cloud and content library
    {link_keys::kLmsRegistration, L"/go/products/corvane-learn", kNone, kNoLinkId},
    {link_keys::kCloudRegistration, L"/go/signup-corvane-cloud", kNone, kNoLinkId},
    {link_keys::kContentLibraryForgotPassword, L"/go/cvcl/forgot-password", kNone, kNoLinkId},
    {link_keys::kContentLibrarySupport, L"/go/cvcl/support", kNone, kNoLinkId},
    {link_keys::kContentLibraryFullService, L"/go/full-service", kNone, kNoLinkId},
    {link_keys::kContentLibraryRenewSubscription, L"/go/cvcl/renew-subscription", kNone, kNoLinkId},
    {link_keys::kContentLibraryBuySubscription, L"/go/cvcl/buy-subscription", kNone, kNoLinkId},
    {link_keys::kContentLibraryLearnMore, L"/go/cvcl/learn-more", kNone, kNoLinkId},
    {link_keys::kContentLibraryCustomCharacterWizard, L"/go/cvcl/download-custom-character-wizard", kNone, kNoLinkId},
    {link_keys::kContentLibraryGetMoreFirst, L"/go/cvcl/get_more_first", kNone, kNoLinkId},
    {link_keys::kContentLibraryGetMoreSecond, L"/go/cvcl/get_more_second", kNone, kNoLinkId},
    // Installers: PowerPoint checks, failures and the installer's own notifications
    {L"pptNotInstalledUrl", L"/go/ppt-not-installed", kUntracked, kPptNotInstalledLinkId},
    {L"ppt2003OnlyInstalledUrl", L"/go/outdated-ppt", kUntracked, kOutdatedPptLinkId},
    {L"unableToInstallUrl", L"/unable-to-install", kUntracked, kUnableToInstallLinkId},
    {L"exeInstallerLaunchedUrl", L"/go/exe_launched", kUntracked, kExeLaunchedLinkId},
    {L"exeInstallerFinishedUrl", L"/go/exe_finished", kUntracked, 31},
    {L"welcomeCoursePresentationUrlKey", L"/go/welcome-course", kUntracked, 32},
};

const std::wstring& GetLinkKey(LinkId id) {
    static const std::map<LinkId, std::wstring> keys = [] {
        std::map<LinkId, std::wstring> table;
        for (const LinkRow& row : kLinkTable) {
            if (row.id != kNoLinkId) table.emplace(row.id, row.key);
        }
        return table;
    }();
    const auto found = keys.find(id);
    if (found == keys.end()) throw std::out_of_range("invalid map<K, T> key");
    return found->second;
}

}  // namespace apputils
