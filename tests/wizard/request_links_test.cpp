// The start-up request and the package address, written out whole for the products, regions,
// languages, file-name tags and platforms that change them.
#include "wizard/request_links.h"

#include "lib/links/url_provider.h"
#include "support/link_test_support.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using cvinfo::CorvaneLang;
using cvinfo::CorvaneRegion;
using libminiinstaller::FileNameTags;
using libminiinstaller::RequestLinkInputs;

const FileNameTags kTags{L"77001", L"UA-1234"};  // said, gaid
const FileNameTags kNoTags{};

struct LinkCase {
    const char* name;
    productconfig::ProductCode product;
    CorvaneRegion region;
    CorvaneLang language;
    FileNameTags tags;
    bool windows64;
    const wchar_t* expected;
};

class RequestLinks : public ::testing::Test {
protected:
    // The inputs of `c` and a link provider over the same product; `inspect` gets both.
    template <typename Inspect>
    void With(const LinkCase& c, Inspect inspect) {
        const auto product = links_test::MakeProduct(c.product, c.region, c.language);
        const libminiinstaller::URLProvider provider(*product);
        RequestLinkInputs inputs;
        inputs.tags = c.tags;
        inputs.region = c.region;
        inputs.language = c.language;
        inputs.product = c.product;
        inputs.version = L"9";
        inspect(provider, inputs);
    }

    const links_test::TestMachine machine_;
};

TEST_F(RequestLinks, PackageAddress) {
    const LinkCase cases[] = {
        {"32-bit Windows with tags", 14, CorvaneRegion::Europe, CorvaneLang::English, kTags, false,
         L"http://www.corvane.example/go/download/motion/file?gaid=UA-1234&said=77001&region=europe&lang=en"
         L"&version=9"},
        {"64-bit Windows with tags", 14, CorvaneRegion::Europe, CorvaneLang::English, kTags, true,
         L"http://www.corvane.example/go/download/motion/file?platform=64&gaid=UA-1234&said=77001&region=europe"
         L"&lang=en&version=9"},
        {"32-bit Windows without tags", 14, CorvaneRegion::Europe, CorvaneLang::English, kNoTags, false,
         L"http://www.corvane.example/go/download/motion/file?region=europe&lang=en&version=9"},
        {"64-bit Windows without tags", 14, CorvaneRegion::Europe, CorvaneLang::English, kNoTags, true,
         L"http://www.corvane.example/go/download/motion/file?platform=64&region=europe&lang=en&version=9"},
        {"gaid alone", 14, CorvaneRegion::Europe, CorvaneLang::English, {L"", L"UA-1234"}, false,
         L"http://www.corvane.example/go/download/motion/file?gaid=UA-1234&region=europe&lang=en&version=9"},
        {"German on 64-bit Windows", 2, CorvaneRegion::Europe, CorvaneLang::German, kTags, true,
         L"http://www.corvane.example/go/download/presenterpro/file?platform=64&gaid=UA-1234&said=77001"
         L"&region=europe&lang=de&version=9"},
        {"Simplified Chinese, global", 14, CorvaneRegion::Global, CorvaneLang::ChineseSimplified, kNoTags, false,
         L"http://www.corvane.example/go/download/motion/file?region=global&lang=zhcn&version=9"},
        {"Russian in Russia", 14, CorvaneRegion::Russia, CorvaneLang::Russian, kTags, true,
         L"http://ru.corvane.example/go/download/motion/file?platform=64&gaid=UA-1234&said=77001&region=russia"
         L"&lang=ru&version=9"},
        {"product without a 64-bit package", 3, CorvaneRegion::Europe, CorvaneLang::English, kNoTags, true,
         L"http://www.corvane.example/go/download/studio/file?region=europe&lang=en&version=9"},
    };
    for (const LinkCase& c : cases) {
        With(c, [&](const libminiinstaller::IURLProvider& links, const RequestLinkInputs& inputs) {
            EXPECT_EQ(c.expected, libminiinstaller::PackageLink(links, inputs, c.windows64)) << c.name;
        });
    }
}

TEST_F(RequestLinks, StartupRequest) {
    const LinkCase cases[] = {
        {"with tags", 14, CorvaneRegion::Europe, CorvaneLang::English, kTags, false,
         L"http://www.corvane.example/go/exe_launched?p=cvmotion&v=9.7.0.23&gaid=UA-1234&said=77001&region=europe"
         L"&hid=768bb78f04dac24e2adec5e132351224"},
        // The product id carries the language's suffix, and the machine id is the product's own.
        {"without tags, German", 14, CorvaneRegion::Europe, CorvaneLang::German, kNoTags, true,
         L"http://www.corvane.example/go/exe_launched?p=cvmotionde&v=9.7.0.23&region=europe"
         L"&hid=768bb78f04dac24e2adec5e132351224"},
        {"Russian in Russia", 2, CorvaneRegion::Russia, CorvaneLang::Russian, kTags, false,
         L"http://ru.corvane.example/go/exe_launched?p=cvpresenterproru&v=9.7.0.23&gaid=UA-1234&said=77001"
         L"&region=russia&hid=d44b148a2d033c152aa9116ddb05ac0d"},
    };
    for (const LinkCase& c : cases) {
        With(c, [&](const libminiinstaller::IURLProvider& links, const RequestLinkInputs& inputs) {
            EXPECT_EQ(c.expected, libminiinstaller::StartupRequestLink(links, inputs)) << c.name;
        });
    }
}

}  // namespace
