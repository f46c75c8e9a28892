#pragma once
// The rows of the family's web links: the key of each link, its path template and its flags, and
// the numbers under which callers ask for the links by id.

#include "lib/links/link_query.h"

#include <cstdint>
#include <string>

namespace apputils {

// The number of a link that callers request with GetUrl.
using LinkId = std::int32_t;

constexpr LinkId kHomeLinkId = 2;  // the site's home page; it has no row
constexpr LinkId kPptNotInstalledLinkId = 27;
constexpr LinkId kOutdatedPptLinkId = 28;
constexpr LinkId kUnableToInstallLinkId = 29;
constexpr LinkId kExeLaunchedLinkId = 30;

constexpr LinkId kNoLinkId = -1;

struct LinkRow {
    const wchar_t* key;
    const wchar_t* pathTemplate;  // may hold placeholders in braces
    LinkFlags flags;
    LinkId id;  // kNoLinkId for rows reached only through their own operation
};

// Every row a provider registers; keys and ids are unique.
extern const LinkRow kLinkTable[51];

// Keys of the rows that provider operations reach directly.
namespace link_keys {
inline constexpr wchar_t kArticle[] = L"knowledgeBaseArticleUrl";
inline constexpr wchar_t kActivationHelp[] = L"activationHelpUrl";
inline constexpr wchar_t kUpgrade[] = L"upgradeUrl";
inline constexpr wchar_t kPurchase[] = L"purchaseUrl";
inline constexpr wchar_t kLmsRegistration[] = L"lmsRegistrationUrl";
inline constexpr wchar_t kCloudRegistration[] = L"cloudRegistrationUrl";
inline constexpr wchar_t kContentLibraryForgotPassword[] = L"contentLibraryForgotPasswordUrl";
inline constexpr wchar_t kContentLibrarySupport[] = L"contentLibrarySupportUrl";
inline constexpr wchar_t kContentLibraryFullService[] = L"contentLibraryFullServiceUrlKey";
inline constexpr wchar_t kContentLibraryRenewSubscription[] = L"contentLibraryRenewSubscription";
inline constexpr wchar_t kContentLibraryBuySubscription[] = L"contentLibraryBuySubscriptionUrl";
inline constexpr wchar_t kContentLibraryLearnMore[] = L"contentLibraryLearnMoreUrl";
inline constexpr wchar_t kContentLibraryCustomCharacterWizard[] = L"mcontentLibraryDownloadCustomCharacterWizardUrl";
inline constexpr wchar_t kContentLibraryGetMoreFirst[] = L"contentLibraryGetMoreFirst";
inline constexpr wchar_t kContentLibraryGetMoreSecond[] = L"contentLibraryGetMoreSecond";
}  // namespace link_keys

// The key of the product package's download link, which only the installer's provider registers.
inline constexpr wchar_t kDownloadLinkKey[] = L"downloadMsiUrlKey";
constexpr LinkFlags kDownloadLinkFlags =
    LinkFlag::OmitProductAndVersion | LinkFlag::OmitTrackingIds | LinkFlag::OmitMachineId;

// The key of the row with `id`. Throws std::out_of_range "invalid map<K, T> key" for an id without
// a row (kHomeLinkId included). The table is built on first use.
const std::wstring& GetLinkKey(LinkId id);

}  // namespace apputils
