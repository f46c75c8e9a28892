#include "lib/links/link_query.h"

#include "lib/productconfig/registry_storage.h"
#include "platform/number_text.h"
#include "platform/text.h"

#include <stdexcept>

namespace apputils {

namespace {

constexpr char kMissingKeyError[] = "invalid map<K, T> key";

bool IsUnreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
           c == '.' || c == '~' || c == ';';
}

}  // namespace

const std::wstring& GetQueryKeyName(QueryKey key) {
    static const std::map<QueryKey, std::wstring> names = {
        {QueryKey::Login, L"login"},
        {QueryKey::Topic, L"topic"},
        {QueryKey::Item, L"item"},
        {QueryKey::ComputerName, L"computername"},
        {QueryKey::OsVersion, L"osver"},
        {QueryKey::Platform, L"platform"},
        {QueryKey::ServiceAccount, L"sa"},
        {QueryKey::ServicePack, L"sp"},
        {QueryKey::Gaid, L"gaid"},
        {QueryKey::Said, L"said"},
        {QueryKey::Region, L"region"},
        {QueryKey::Lang, L"lang"},
        {QueryKey::Version, L"version"},
        {QueryKey::Place, L"place"},
        {QueryKey::Reason, L"reason"},
        {QueryKey::Error, L"error"},
        {QueryKey::Isid, L"isid"},
        {QueryKey::InstallPpt, L"install_ppt"},
        {QueryKey::Ts, L"ts"},
    };
    const auto found = names.find(key);
    if (found == names.end()) throw std::out_of_range(kMissingKeyError);
    return found->second;
}

std::wstring GetPlaceName(Place place) {
    static const std::map<Place, std::wstring> names = {
        {Place::None, L""},
        {Place::Ribbon, L"ribbon"},
        {Place::QuickStart, L"quick-start"},
        {Place::StartPage, L"start-page"},
        {Place::About, L"about"},
        {Place::FeedbackReminder, L"feedback-reminder"},
        {Place::TrialReminder, L"trial-reminder"},
        {Place::Activation, L"activation"},
        {Place::MiniInstaller, L"mini-installer"},
        {Place::Publisher, L"publisher"},
        {Place::LaunchScreen, L"launchscreen"},
        {Place::Settings, L"settings"},
        {Place::UpdateDialog, L"update-dialog"},
        {Place::Dialog, L"dialog"},
        {Place::Updater, L"updater"},
        {Place::WelcomeScript, L"welcome-script"},
        {Place::ExportError, L"export-error"},
        {Place::FailedProgramWork, L"failed-program-work"},
    };
    const auto found = names.find(place);
    return found == names.end() ? std::wstring() : found->second;
}

std::wstring PercentEncode(const std::wstring& text) {
    std::wstring encoded;
    for (const char byte : platform::WideToUtf8(text)) {
        const auto c = static_cast<unsigned char>(byte);
        if (IsUnreserved(c)) {
            encoded += static_cast<wchar_t>(c);
            continue;
        }
        encoded += L'%' + platform::HexText(c, 2, platform::HexDigits::Upper);
    }
    return encoded;
}

std::wstring AppendQueryParameter(const std::wstring& url, const std::wstring& name, const std::wstring& value) {
    if (name.empty()) throw std::invalid_argument("Parameter name is empty");
    const std::wstring parameter = PercentEncode(name) + L"=" + PercentEncode(value);

    const std::size_t hash = url.find(L'#');
    const std::wstring address = url.substr(0, hash);
    const std::wstring fragment = hash == std::wstring::npos ? std::wstring() : url.substr(hash);

    std::wstring separator;
    if (address.find(L'?') == std::wstring::npos) {
        separator = L"?";
    } else if (address.back() != L'?' && address.back() != L'&') {
        separator = L"&";
    }
    return address + separator + parameter + fragment;
}

std::wstring AddQueryParameters(const std::wstring& url, const QueryParameters& params) {
    for (const auto& entry : params) GetQueryKeyName(entry.first);  // refuse before appending anything
    std::wstring result = url;
    for (const auto& [key, value] : params) {
        if (!value.empty()) result = AppendQueryParameter(result, GetQueryKeyName(key), value);
    }
    return result;
}

std::wstring AddRefParameter(const std::wstring& url, const std::wstring& value) {
    return value.empty() ? url : AppendQueryParameter(url, L"ref", value);
}

std::wstring AddTrackingIds(const std::wstring& url, const std::wstring& productRegistryKey) {
    const corvaneutils::storage::CRegistryKeyValueStorage storage(productRegistryKey, HKEY_CURRENT_USER);
    const std::wstring siteId = storage.GetString(L"SiteId").value_or(L"");
    const std::wstring analyticsId = storage.GetString(L"GoogleAnalytics").value_or(L"");
    std::wstring result = url;
    if (!siteId.empty()) result = AppendQueryParameter(result, L"said", siteId);
    if (!analyticsId.empty()) result = AppendQueryParameter(result, L"gaid", analyticsId);
    return result;
}

}  // namespace apputils
