#pragma once
// The query string of the maker's web links: the codes with which callers name parameters and
// places, the flags of a link row, percent-encoding and appending one parameter to an address.
// Pure functions except AddTrackingIds, which reads the registry. User-interface thread only: the
// name tables are built on first use.

#include <cstdint>
#include <map>
#include <string>

namespace apputils {

// Which fixed parameters a link carries; the bits of a link row.
using LinkFlags = std::uint32_t;
struct LinkFlag {
    static constexpr LinkFlags OmitProductAndVersion = 0x01;  // no p and v
    static constexpr LinkFlags AddOs = 0x02;                  // os, even when empty
    static constexpr LinkFlags AddPp = 0x04;                  // pp, when not empty
    static constexpr LinkFlags AddEdition = 0x08;             // edition, when not empty
    static constexpr LinkFlags OmitTrackingIds = 0x10;        // no said and gaid from the registry
    static constexpr LinkFlags AddRegion = 0x20;              // region, when not empty
    static constexpr LinkFlags OmitMachineId = 0x40;          // no hid
};

// The parameters a caller may supply; the value is the code, the name is what the site receives.
enum class QueryKey : std::int32_t {
    Login = 0,
    Topic = 1,
    Item = 2,
    ComputerName = 3,
    OsVersion = 4,
    Platform = 5,
    ServiceAccount = 6,  // "sa", an opaque token of the web services
    ServicePack = 7,
    Gaid = 8,
    Said = 9,
    Region = 10,
    Lang = 11,
    Version = 12,
    Place = 13,
    Reason = 14,
    Error = 15,
    Isid = 16,
    InstallPpt = 17,
    Ts = 18,
};

// Appended in ascending code order; entries with an empty value are not sent.
using QueryParameters = std::map<QueryKey, std::wstring>;

// Where in the product a link is opened; sent as "ref". Codes outside the table have no name.
enum class Place : std::int32_t {
    None = 0,
    Ribbon = 1,
    QuickStart = 2,
    StartPage = 3,
    About = 4,
    FeedbackReminder = 5,
    TrialReminder = 6,
    Activation = 7,
    MiniInstaller = 8,
    Publisher = 9,
    LaunchScreen = 10,
    Settings = 11,
    UpdateDialog = 12,
    Dialog = 13,
    Updater = 14,
    WelcomeScript = 15,
    ExportError = 16,
    FailedProgramWork = 17,
};

// The name sent for `key`. Throws std::out_of_range "invalid map<K, T> key" for a code outside
// the table.
const std::wstring& GetQueryKeyName(QueryKey key);

// The place's name; empty for Place::None and for codes outside the table.
std::wstring GetPlaceName(Place place);

// The UTF-8 bytes of `text`, each byte that is a letter, a digit or one of "-_.~;" copied and
// every other byte written as "%" and two upper-case hexadecimal digits.
std::wstring PercentEncode(const std::wstring& text);

// `url` with "name=value" (both encoded) added before the fragment, after "?" when the address
// has no query yet, after "&" when it has one that does not already end in "?" or "&". Throws
// std::invalid_argument "Parameter name is empty".
std::wstring AppendQueryParameter(const std::wstring& url, const std::wstring& name, const std::wstring& value);

// `url` with the entries of `params` that have a value, in code order. Every code is checked
// before anything is appended (GetQueryKeyName's error).
std::wstring AddQueryParameters(const std::wstring& url, const QueryParameters& params);

// `url` with "ref" = `value`, or `url` unchanged when `value` is empty.
std::wstring AddRefParameter(const std::wstring& url, const std::wstring& value);

// `url` with "said" and "gaid" from the values "SiteId" and "GoogleAnalytics" of
// HKEY_CURRENT_USER\<productRegistryKey>, each only when it reads as a non-empty text. Read anew
// at every call; an unreadable key or value is the same as an empty one.
std::wstring AddTrackingIds(const std::wstring& url, const std::wstring& productRegistryKey);

}  // namespace apputils
