#pragma once
// The two addresses the wizard requests itself: the start-up request, which tells the site that the
// installer started, and the product package. Each is a plain function of what it is made of, so
// that it can be written out whole in a test.

#include "lib/i18n/language_region.h"
#include "lib/links/url_provider_interfaces.h"
#include "lib/productconfig/product_table.h"
#include "wizard/file_name_tags.h"

#include <string>

namespace libminiinstaller {

// What the wizard's addresses are made of besides the link provider's own parameters.
struct RequestLinkInputs {
    FileNameTags tags;  // from the program's file name; an empty tag is not sent
    cvinfo::CorvaneRegion region = cvinfo::CorvaneRegion::Europe;
    cvinfo::CorvaneLang language = cvinfo::CorvaneLang::English;
    productconfig::ProductCode product = 0;
    std::wstring version;  // the version text the site files packages under ("9")
};

// The parameters of every link the wizard opens or requests: gaid and said when the file name
// carries them, and always the sales region in lower case.
apputils::QueryParameters BaseQueryParams(const FileNameTags& tags, cvinfo::CorvaneRegion region);

// The start-up request: link 30 with the base parameters.
std::wstring StartupRequestLink(const IURLProvider& links, const RequestLinkInputs& inputs);

// The package's download address: the base parameters, the language's setting code as "lang", the
// version as "version" and, on 64-bit Windows (`windows64`) for a product that has a 64-bit package,
// "platform" 64.
std::wstring PackageLink(const IURLProvider& links, const RequestLinkInputs& inputs, bool windows64);

}  // namespace libminiinstaller
