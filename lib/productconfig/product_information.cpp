#include "lib/productconfig/product_information.h"
#include "platform/number_text.h"

#include <stdexcept>

namespace reg_utils {

namespace {

// Configured products always come from the id table; a code outside it has no prefixed id.
const productconfig::ProductRow& ConfigurableRow(ProductCode code) {
    if (!productconfig::HasProductIdRow(code)) throw std::runtime_error("invalid product");
    return productconfig::GetProductRow(code);
}

bool IsAsciiLetterOrDigit(wchar_t c) {
    return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z') || (c >= L'0' && c <= L'9');
}

}  // namespace

std::wstring CRegInfoFactory::MakeRegistryProductName(const std::wstring& name, std::int32_t majorVersion,
                                                      cvinfo::CorvaneLang) const {
    return name + L" " + platform::DecimalText(majorVersion);
}

std::wstring CRegInfoFactory::MakeIdentityString(const std::wstring& name, std::int32_t majorVersion,
                                                 cvinfo::CorvaneLang) const {
    std::wstring identity;
    bool pendingHyphen = false;
    for (wchar_t c : name) {
        if (!IsAsciiLetterOrDigit(c)) {
            pendingHyphen = !identity.empty();
            continue;
        }
        if (pendingHyphen) identity += L'-';
        pendingHyphen = false;
        identity += (c >= L'A' && c <= L'Z') ? static_cast<wchar_t>(c - L'A' + L'a') : c;
    }
    if (!identity.empty()) identity += L'-';
    return identity + platform::DecimalText(majorVersion);
}

struct CProductInformation::State {
    ProductCode product;
    cvinfo::CorvaneLang language;
    cvinfo::CorvaneRegion region;
    VersionNumber version;
    std::wstring shortId;
    bool isBaseProduct;
    std::wstring fullName;
    std::wstring moduleProductName;
    ProductCode subProduct;
    std::wstring extraText;
    std::wstring registryProductName;
    bool flag;
    std::wstring identityString;
};

CProductInformation::CProductInformation(const productconfig::ProductConfig& config, const IRegInfoFactory& factory)
    : state_(std::make_unique<State>()) {
    State& s = *state_;
    s.product = config.product;
    s.language = config.language;
    s.region = config.region;
    s.version = config.moduleProductVersion;
    const productconfig::ProductRow& row = productconfig::GetProductRow(s.product);
    s.shortId = row.shortId;
    s.isBaseProduct = config.hasBaseProductOverride ? config.baseProductOverride : config.product == config.subProduct;
    s.fullName = productconfig::GetProductFullName(s.product);
    s.moduleProductName = config.moduleProductName;
    s.subProduct = config.subProduct;
    s.extraText = config.extraText;
    s.registryProductName = factory.MakeRegistryProductName(s.fullName, s.version.major, s.language);
    s.flag = config.flag;
    s.identityString = factory.MakeIdentityString(productconfig::WithMakerWord(row, row.alternateDisplayName),
                                                  s.version.major, s.language);
}

CProductInformation::CProductInformation(const CProductInformation& other)
    : IProductInformation(), state_(std::make_unique<State>(*other.state_)) {}

CProductInformation::~CProductInformation() = default;

CProductInformation* CProductInformation::Clone() const { return new CProductInformation(*this); }

bool CProductInformation::IsBaseProduct() const { return state_->isBaseProduct; }
std::wstring CProductInformation::GetFullName() const { return state_->fullName; }
std::wstring CProductInformation::GetModuleProductName() const { return state_->moduleProductName; }
std::wstring CProductInformation::GetExtraText() const { return state_->extraText; }
std::wstring CProductInformation::GetVersionString() const { return productconfig::ToWString(state_->version); }
VersionNumber CProductInformation::GetVersion() const { return state_->version; }
MajorMinorVersion CProductInformation::GetMajorMinorVersion() const { return state_->version.MajorMinor(); }
std::wstring CProductInformation::GetShortId() const { return state_->shortId; }

std::wstring CProductInformation::GetRegistryKey() const {
    return productconfig::kMakerRegistryKey + state_->registryProductName;
}

std::wstring CProductInformation::GetIdentityRegistryKey() const {
    return productconfig::kMakerRegistryKey + state_->identityString;
}
std::wstring CProductInformation::GetIdentityString() const { return state_->identityString; }

std::wstring CProductInformation::GetLanguageCode() const {
    return std::wstring(cvinfo::LanguageTwoLetterCode(state_->language));
}

std::wstring CProductInformation::GetLanguageSuffix() const {
    return std::wstring(cvinfo::LanguageSuffixCode(state_->language));
}

ProductCode CProductInformation::GetProduct() const { return state_->product; }
cvinfo::CorvaneLang CProductInformation::GetLanguage() const { return state_->language; }
cvinfo::CorvaneRegion CProductInformation::GetRegion() const { return state_->region; }

std::wstring CProductInformation::GetPrefixedId() const {
    ConfigurableRow(state_->product);
    return productconfig::GetPrefixedProductId(state_->product);
}

ProductCode CProductInformation::GetSubProduct() const { return state_->subProduct; }

std::wstring CProductInformation::GetSubProductPrefixedId() const {
    ConfigurableRow(state_->subProduct);
    return productconfig::GetPrefixedProductId(state_->subProduct);
}

std::wstring CProductInformation::GetSubProductShortId() const { return ConfigurableRow(state_->subProduct).shortId; }

std::wstring CProductInformation::GetSlug() const { return productconfig::GetProductRow(state_->product).slug; }
bool CProductInformation::GetFlag() const { return state_->flag; }

}  // namespace reg_utils
