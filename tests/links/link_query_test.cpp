#include "lib/links/link_query.h"

#include "support/scratch_key.h"

#include <gtest/gtest.h>

#include <stdexcept>

using apputils::Place;
using apputils::QueryKey;
using apputils::QueryParameters;

TEST(PercentEncode, KeepsTheUnreservedCharactersAndEscapesEveryOtherUtf8Byte) {
    struct Case {
        const char* name;
        std::wstring text;
        std::wstring expected;
    } const cases[] = {
        {"empty", L"", L""},
        {"unreserved", L"AZaz09-_.~;", L"AZaz09-_.~;"},
        {"blank, slash, semicolon, tilde", L"a b;c~d/e", L"a%20b;c~d%2Fe"},
        {"query and fragment syntax", L"&=?#%+", L"%26%3D%3F%23%25%2B"},
        {"control and high ASCII", L"\t\x7F", L"%09%7F"},
        {"two-byte character", L"\u00E9", L"%C3%A9"},
        {"three-byte character", L"\u20AC", L"%E2%82%AC"},
        {"outside the Basic Multilingual Plane", L"\U0001F600", L"%F0%9F%98%80"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, apputils::PercentEncode(row.text));
    }
}

TEST(AppendQueryParameter, ChoosesTheSeparatorAndKeepsTheFragmentLast) {
    struct Case {
        const char* name;
        std::wstring url;
        std::wstring expected;
    } const cases[] = {
        {"no query yet", L"http://h/p", L"http://h/p?v=9.7.0.23"},
        {"a query already", L"http://h/p?v=9.7.0.23", L"http://h/p?v=9.7.0.23&v=9.7.0.23"},
        {"ends in question mark", L"http://h/p?", L"http://h/p?v=9.7.0.23"},
        {"ends in ampersand", L"http://h/p?a=1&", L"http://h/p?a=1&v=9.7.0.23"},
        {"fragment", L"http://h/p#top", L"http://h/p?v=9.7.0.23#top"},
        {"query and fragment", L"http://h/p?a=1#top", L"http://h/p?a=1&v=9.7.0.23#top"},
        {"question mark only in the fragment", L"http://h/p#a?b", L"http://h/p?v=9.7.0.23#a?b"},
        {"split at the first hash", L"http://h/p#a#b", L"http://h/p?v=9.7.0.23#a#b"},
        {"empty address", L"", L"?v=9.7.0.23"},
    };
    for (const auto& row : cases) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.expected, apputils::AppendQueryParameter(row.url, L"v", L"9.7.0.23"));
    }
}

TEST(AppendQueryParameter, EncodesNameAndValueAndSendsAnEmptyValue) {
    EXPECT_EQ(L"u?a%20b=c%26d", apputils::AppendQueryParameter(L"u", L"a b", L"c&d"));
    EXPECT_EQ(L"u?p=", apputils::AppendQueryParameter(L"u", L"p", L""));
}

TEST(AppendQueryParameter, RefusesAnEmptyName) {
    try {
        apputils::AppendQueryParameter(L"http://h/p", L"", L"x");
        FAIL() << "no error";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ("Parameter name is empty", error.what());
    }
}

TEST(AddQueryParameters, AppendsInCodeOrderAndSkipsEmptyValues) {
    const QueryParameters params = {
        {QueryKey::Version, L"9"}, {QueryKey::Platform, L"64"}, {QueryKey::Region, L"europe"}, {QueryKey::Said, L""}};
    EXPECT_EQ(L"http://h/p?x=1&platform=64&region=europe&version=9",
              apputils::AddQueryParameters(L"http://h/p?x=1", params));
}

TEST(AddQueryParameters, SendsEveryKnownCodeUnderItsName) {
    QueryParameters params;
    for (int code = 0; code <= 18; ++code) params[static_cast<QueryKey>(code)] = L"x";
    EXPECT_EQ(L"u?login=x&topic=x&item=x&computername=x&osver=x&platform=x&sa=x&sp=x&gaid=x&said=x&region=x"
              L"&lang=x&version=x&place=x&reason=x&error=x&isid=x&install_ppt=x&ts=x",
              apputils::AddQueryParameters(L"u", params));
}

TEST(AddQueryParameters, RefusesAnUnknownCode) {
    for (const int code : {-1, 19}) {
        SCOPED_TRACE(code);
        // The unknown code sorts before or after the known one; either way nothing is built.
        const QueryParameters params = {{QueryKey::Region, L"europe"}, {static_cast<QueryKey>(code), L"x"}};
        try {
            apputils::AddQueryParameters(L"u", params);
            FAIL() << "no error";
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ("invalid map<K, T> key", error.what());
        }
    }
}

TEST(AddRefParameter, AddsRefOnlyForAValue) {
    EXPECT_EQ(L"u?a=1&ref=mini-installer", apputils::AddRefParameter(L"u?a=1", L"mini-installer"));
    EXPECT_EQ(L"u?a=1", apputils::AddRefParameter(L"u?a=1", L""));
}

TEST(GetPlaceName, NamesTheKnownPlacesOnly) {
    EXPECT_EQ(L"mini-installer", apputils::GetPlaceName(Place::MiniInstaller));
    EXPECT_EQ(L"ribbon", apputils::GetPlaceName(Place::Ribbon));
    EXPECT_EQ(L"failed-program-work", apputils::GetPlaceName(Place::FailedProgramWork));
    EXPECT_EQ(L"", apputils::GetPlaceName(Place::None));
    EXPECT_EQ(L"", apputils::GetPlaceName(static_cast<Place>(18)));
    EXPECT_EQ(L"", apputils::GetPlaceName(static_cast<Place>(99)));
    EXPECT_EQ(L"", apputils::GetPlaceName(static_cast<Place>(-1)));
}

TEST(AddTrackingIds, ReadsTheRegistryAtEveryCall) {
    testing_support::ScratchKey scratch(HKEY_CURRENT_USER, L"TrackingIds");
    EXPECT_EQ(L"u", apputils::AddTrackingIds(L"u", scratch.Path()));

    scratch.SetText(L"", L"SiteId", L"77");
    scratch.SetText(L"", L"GoogleAnalytics", L"");
    EXPECT_EQ(L"u?said=77", apputils::AddTrackingIds(L"u", scratch.Path()));

    scratch.SetText(L"", L"GoogleAnalytics", L"UA 1/2");
    EXPECT_EQ(L"u?said=77&gaid=UA%201%2F2", apputils::AddTrackingIds(L"u", scratch.Path()));

    // A number reads as lower-case hexadecimal text, as everywhere in the registry rules.
    scratch.SetDword(L"", L"SiteId", 255);
    scratch.SetText(L"", L"GoogleAnalytics", L"");
    EXPECT_EQ(L"u?said=ff", apputils::AddTrackingIds(L"u", scratch.Path()));

    EXPECT_EQ(L"u", apputils::AddTrackingIds(L"u", scratch.Path() + L"\\missing"));
}
