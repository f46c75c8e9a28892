#include "wizard/request_links.h"

#include "lib/links/link_table.h"
#include "platform/text.h"

namespace libminiinstaller {

apputils::QueryParameters BaseQueryParams(const FileNameTags& tags, cvinfo::CorvaneRegion region) {
    apputils::QueryParameters params;
    if (!tags.gaid.empty()) params[apputils::QueryKey::Gaid] = tags.gaid;
    if (!tags.said.empty()) params[apputils::QueryKey::Said] = tags.said;
    params[apputils::QueryKey::Region] = platform::LowerCase(cvinfo::RegionName(region));
    return params;
}

std::wstring StartupRequestLink(const IURLProvider& links, const RequestLinkInputs& inputs) {
    return links.GetUrl(apputils::kExeLaunchedLinkId, apputils::Place::None,
                        BaseQueryParams(inputs.tags, inputs.region));
}

std::wstring PackageLink(const IURLProvider& links, const RequestLinkInputs& inputs, bool windows64) {
    apputils::QueryParameters params = BaseQueryParams(inputs.tags, inputs.region);
    params[apputils::QueryKey::Lang] = std::wstring(cvinfo::LanguageSettingCode(inputs.language));
    params[apputils::QueryKey::Version] = inputs.version;
    if (windows64 && productconfig::HasPackage64(inputs.product)) params[apputils::QueryKey::Platform] = L"64";
    return links.GetDownloadUrl(params);
}

}  // namespace libminiinstaller
