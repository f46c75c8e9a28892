// The Corvane product family as sold: every product with its names, ids and properties.
#include "lib/productconfig/product_table.h"

#include "lib/cpsutils/include/error.h"

#include <algorithm>
#include <iterator>
#include <stdexcept>

namespace productconfig {

namespace {

constexpr ProductRow kProductTable[] = {
    // code  display name            alternate name          short id          slug                             alone  bare
    // Free products
    {0,  L"Presenter Free",      L"Presenter Free",      L"presenterfree", L"corvane-presenter-free",      false, false},
    {4,  L"Player",              L"Player",              L"player",        L"corvane-player",              false, false},
    {16, L"Reader",              L"Reader",              L"reader",        L"corvane-reader",              false, false},
    // Presentation authoring (PowerPoint add-ins)
    {1,  L"Presenter",           L"Presenter",           L"presenter",     L"corvane-presenter",           false, false},
    {2,  L"Presenter Pro",       L"Presenter Pro",       L"presenterpro",  L"corvane-presenter-pro",       false, false},
    {12, L"Presenter 360",       L"Presenter 360",       L"presenter360",  L"corvane-presenter-360",       false, false},
    {5,  L"Quiz Builder",        L"Quiz Builder",        L"quizbuilder",   L"corvane-quiz-builder",        false, false},
    {9,  L"Narration Kit",       L"Narration Kit",       L"narration",     L"corvane-narration-kit",       false, false},
    // Desktop authoring
    {3,  L"Studio",              L"Studio",              L"studio",        L"corvane-studio",              false, false},
    {14, L"Motion Studio",       L"Motion Studio",       L"motion",        L"corvane-motion-studio",       false, false},
    {7,  L"Screen Recorder",     L"Screen Recorder",     L"scrn",          L"corvane-screen-recorder",     false, false},
    {6,  L"Dialogue Simulator",  L"Dialogue Simulator",  L"dialogsim",     L"corvane-dialogue-simulator",  false, false},
    {11, L"Review",              L"Review",              L"review",        L"corvane-review",              false, false},
    {13, L"Team Suite",          L"Suite for Teams",     L"teamsuite",     L"corvane-team-suite",          false, false},
    // Products sold under their own names
    {10, L"Coursebay",           L"Coursebay",           L"coursebay",     L"corvane-coursebay",           true,  true},
    {15, L"Pagecraft",           L"Pagecraft",           L"pagecraft",     L"corvane-pagecraft",           true,  true},
    {8,  L"Course Library",      L"Course Library",      L"library",       L"corvane-course-library",      false, true},
    // Shared runtime installed with the others, never on its own
    {17, L"Shared Components",   L"Shared Components",   L"",              L"",                            false, false},
};

// What a build may name in string-table entry 206, and the words for any other id.
#define CORVANE_PRODUCT_ID(configurationId, code) {L"" configurationId, code},
#define CORVANE_REFUSAL(what, text)
constexpr ProductIdRow kProductIdTable[] = {
#include "lib/productconfig/product_ids.def"
};
#undef CORVANE_PRODUCT_ID
#undef CORVANE_REFUSAL
#define CORVANE_PRODUCT_ID(configurationId, code)
#define CORVANE_REFUSAL(what, text) constexpr char k##what##Refusal[] = text;
#include "lib/productconfig/product_ids.def"
#undef CORVANE_PRODUCT_ID
#undef CORVANE_REFUSAL

static_assert(std::size(kProductTable) == 18, "one row per product code");
static_assert(std::size(kProductIdTable) == 16, "two products cannot be configured");

// The screen recorder's package is published under a longer word than its short id.
constexpr wchar_t kRecorderShortId[] = L"scrn";
constexpr wchar_t kRecorderDownloadWord[] = L"screenrec";

constexpr ProductCode kFreeProducts[] = {0, 4, 16};
constexpr ProductCode kPowerPointProducts[] = {0, 1, 2, 5, 9, 12};
constexpr ProductCode kProductsWith64BitPackage[] = {0, 1, 2, 5, 9, 12, 14};

template <size_t N>
bool Contains(const ProductCode (&codes)[N], ProductCode code) {
    return std::find(std::begin(codes), std::end(codes), code) != std::end(codes);
}

}  // namespace

ProductCode ProductCodeFromId(std::wstring_view configurationId) {
    for (const auto& row : kProductIdTable) {
        if (row.configurationId == configurationId) return row.code;
    }
    throw std::runtime_error(kProductIdRefusal);
}

const ProductRow& GetProductRow(ProductCode code) {
    for (const auto& row : kProductTable) {
        if (row.code == code) return row;
    }
    cpsutils::ThrowError(L"unknown product");
}

bool HasProductIdRow(ProductCode code) {
    return std::any_of(std::begin(kProductIdTable), std::end(kProductIdTable),
                       [code](const ProductIdRow& row) { return row.code == code; });
}

std::wstring WithMakerWord(const ProductRow& row, const std::wstring& name) {
    return row.nameStandsAlone ? name : L"Corvane " + name;
}

std::wstring GetProductFullName(ProductCode code) {
    const ProductRow& row = GetProductRow(code);
    return WithMakerWord(row, row.displayName);
}

std::wstring GetProductFullNameWithVersion(ProductCode code, const std::wstring& version) {
    return GetProductFullName(code) + L" " + version;
}

std::wstring GetProductRegistryKey(ProductCode code, const std::wstring& version) {
    return kMakerRegistryKey + GetProductFullNameWithVersion(code, version);
}

std::wstring GetPrefixedProductId(ProductCode code) {
    const ProductRow& row = GetProductRow(code);
    return row.bareId ? std::wstring(row.shortId) : L"cv" + std::wstring(row.shortId);
}

std::wstring GetProductDownloadName(ProductCode code) {
    const std::wstring_view shortId = GetProductRow(code).shortId;
    if (shortId.size() == 4 && shortId == kRecorderShortId) return kRecorderDownloadWord;
    return std::wstring(shortId);
}

bool IsFreeProduct(ProductCode code) { return Contains(kFreeProducts, code); }
bool ProductRequiresPowerPoint(ProductCode code) { return Contains(kPowerPointProducts, code); }
bool HasPackage64(ProductCode code) { return Contains(kProductsWith64BitPackage, code); }

}  // namespace productconfig
