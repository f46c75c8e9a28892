#include "lib/productconfig/service_domains.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

using cvinfo::CorvaneRegion;
using productconfig::IServiceDomains;
using productconfig::MakeServiceDomains;

TEST(ServiceDomains, HostsAndAddressesByRegion) {
    struct Case {
        CorvaneRegion region;
        const wchar_t* web;
        const wchar_t* learning;
        const wchar_t* cloud;
        const wchar_t* support;
    } const cases[] = {
        {CorvaneRegion::Global, L"www.corvane.example", L"learn.corvane.example", L"cloud.corvane.example",
         L"support@corvane.example"},
        {CorvaneRegion::Europe, L"www.corvane.example", L"learn.eu.corvane.example", L"cloud.eu.corvane.example",
         L"support.eu@corvane.example"},
        {CorvaneRegion::Russia, L"ru.corvane.example", L"learn.ru.corvane.example", L"cloud.ru.corvane.example",
         L"support.ru@corvane.example"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<IServiceDomains> made(MakeServiceDomains(c.region));
        const std::unique_ptr<IServiceDomains> clone(made->Clone());
        for (const IServiceDomains* domains : {made.get(), clone.get()}) {
            SCOPED_TRACE(static_cast<int>(c.region));
            EXPECT_EQ(c.web, domains->GetWebSiteHost());
            EXPECT_EQ(c.learning, domains->GetLearningSiteHost());
            EXPECT_EQ(c.cloud, domains->GetCloudSiteHost());
            EXPECT_EQ(c.support, domains->GetSupportEmail());
            EXPECT_EQ(L"library.corvane.example", domains->GetContentLibraryHost());
        }
    }
}

TEST(ServiceDomains, RegionOutsideTheThree) {
    const std::unique_ptr<IServiceDomains> domains(MakeServiceDomains(static_cast<CorvaneRegion>(3)));
    EXPECT_EQ(L"www.corvane.example", domains->GetWebSiteHost());
    EXPECT_EQ(L"library.corvane.example", domains->GetContentLibraryHost());
    try {
        domains->GetCloudSiteHost();
        ADD_FAILURE() << "no error";
    } catch (const std::out_of_range& error) {
        EXPECT_STREQ("enum mapping failed: cvinfo::CorvaneRegion to std::wstring", error.what());
    }
    EXPECT_THROW(domains->GetLearningSiteHost(), std::out_of_range);
    EXPECT_THROW(domains->GetSupportEmail(), std::out_of_range);
}
