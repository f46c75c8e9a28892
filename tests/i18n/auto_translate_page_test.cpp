// The wizard pages' dialog templates under the page base that translates them, against the real
// user32 and comctl32: each page is created from its template in a Wizard97 sheet of its own, looked
// at once the sheet runs, and the sheet is then destroyed. The templates and the shipped catalog are
// resources of this program (i18n_test.rc).
#include "lib/i18n/auto_translate_page.h"
#include "lib/i18n/catalog.h"
#include "platform/startup_services.h"
#include "platform/ui/keyboard_focus.h"
#include "platform/ui/property_sheet.h"
#include "platform/ui/window_tree.h"
#include "resources/resource_ids.h"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <map>
#include <string>
#include <utility>
#include <vector>

using libi18nlite::MessageMap;
using platform::ui::Window;

namespace {

constexpr UINT kInspect = WM_APP + 1;        // posted by the page once shown: run the inspection
constexpr UINT kProbe = WM_APP + 2;          // no layer handles it
constexpr UINT kChromeHandles = WM_APP + 3;  // the chrome handles it

// The name under which a layer records a message; messages without a name are not recorded.
std::wstring MessageName(UINT message) {
    switch (message) {
    case WM_INITDIALOG: return L"init";
    case WM_ACTIVATEAPP: return L"activateapp";
    case WM_SETFOCUS: return L"setfocus";
    case kProbe: return L"probe";
    case kChromeHandles: return L"chrome's own";
    default: return L"";
    }
}

// Stands for the wizard's page base: the last layer, recording what reaches it.
class PageBaseStandIn : public platform::ui::PropertyPage {
public:
    using PropertyPage::PropertyPage;
    std::vector<std::wstring> seen;  // "<layer> <message>" in the order the layers saw them

protected:
    void Record(const wchar_t* layer, UINT message) {
        const std::wstring name = MessageName(message);
        if (!name.empty()) seen.push_back(std::wstring(layer) + L" " + name);
    }
    INT_PTR OnMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
        Record(L"base", message);
        handled = false;
        return FALSE;
    }
};

// A page over the translating base, with a chrome layer and a page layer that record what they see.
class TestPage : public auroraforge_commons::CContainingAutoTranslateDlgImplCommon<TestPage, PageBaseStandIn,
                                                                                 libi18nlite::CDefaultTranslator> {
public:
    TestPage(int templateId, std::function<void(TestPage&)> inspect)
        : CContainingAutoTranslateDlgImplCommon(templateId), inspect_(std::move(inspect)) {}

    std::function<void(TestPage&)> ownInit;  // the page's own WM_INITDIALOG work
    std::wstring titleAtChromeInit, titleAtPageInit;

protected:
    INT_PTR OnChromeMessage(UINT message, WPARAM, LPARAM, bool& handled) override {
        Record(L"chrome", message);
        if (message == WM_INITDIALOG) titleAtChromeInit = Item(IDC_PAGE_TITLE).Text();
        handled = message == kChromeHandles;
        return handled;
    }

    INT_PTR OnPageMessage(UINT message, WPARAM, LPARAM lParam, bool& handled) override {
        Record(L"page", message);
        if (message == WM_INITDIALOG) {
            titleAtPageInit = Item(IDC_PAGE_TITLE).Text();
            if (ownInit) ownInit(*this);
        } else if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == PSN_SETACTIVE) {
            // The sheet is not shown yet; look at the page from the modal loop.
            Post(kInspect);
        } else if (message == kInspect) {
            inspect_(*this);
            sheet()->Destroy();
            return TRUE;
        }
        handled = false;
        return FALSE;
    }

private:
    std::function<void(TestPage&)> inspect_;
};

void Show(TestPage& page) {
    platform::ui::PropertySheet sheet(PSH_WIZARD97 | PSH_WIZARD_LITE);
    sheet.AddPage(page);
    sheet.RunModal(::GetModuleHandleW(nullptr), nullptr);
}

// The texts of a page's controls by control id; key 0 holds the page's own text.
std::map<int, std::wstring> TextsOf(const TestPage& page) {
    std::map<int, std::wstring> texts{{0, page.Text()}};
    for (const Window& control : platform::ui::ListDescendants(page)) texts[::GetDlgCtrlID(control.handle())] = control.Text();
    return texts;
}

std::map<int, std::wstring> ShowAndReadTexts(int templateId, std::function<void(TestPage&)> ownInit = nullptr) {
    std::map<int, std::wstring> texts;
    TestPage page(templateId, [&](TestPage& shown) { texts = TextsOf(shown); });
    page.ownInit = std::move(ownInit);
    Show(page);
    return texts;
}

class AutoTranslatePage : public ::testing::Test {
protected:
    void SetUp() override {
        platform::StartupServices services;
        services.InitializeCommonControls();
        shipped_ = libi18nlite::ReadCatalog(services.LoadRawData(::GetModuleHandleW(nullptr), 203));
        libi18nlite::InstallCatalog(shipped_);
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }

    MessageMap shipped_;
};

}  // namespace

TEST_F(AutoTranslatePage, ShippedCatalogTextsReplaceTheTemplateIds) {
    const std::pair<int, std::map<int, std::wstring>> pages[] = {
        {IDD_INSTALL_DIR_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Destination Folder"},
          {IDC_PAGE_DESCRIPTION, L"Click Next to install to the default folder or click Change to choose another."},
          {IDC_INSTALL_DIR_LABEL, L"Install {PRODUCT} to:"},
          {IDC_INSTALL_DIR, L""},
          {IDC_CHANGE_INSTALL_DIR, L"Change\u2026"}}},
        {IDD_DOWNLOAD_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Downloading {PRODUCT} Installation Package"},
          {IDC_DOWNLOAD_EXPLANATION, L"Please wait while the Setup Wizard downloads {PRODUCT} installation package."},
          {IDC_STATIC, L"Downloading the installation package\u2026"},
          {IDC_PROGRESS_TEXT, L""},
          {IDC_PROGRESS_BAR, L""}}},
        {IDD_INTERRUPT_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"{PRODUCT} Setup Wizard was interrupted"},
          {IDC_PAGE_DESCRIPTION,
           L"{PRODUCT} setup was interrupted. Your system has not been modified. To install this program at a later "
           L"time, please run the installation again. Click the Finish button to exit the Setup Wizard."}}},
        {IDD_ERROR_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Setup was unable to download the installation package"},
          {IDC_PAGE_DESCRIPTION,
           L"To download the full installation package in your browser, please click the button below. After "
           L"downloading, run the package to continue installation."}}},
    };
    for (const auto& [templateId, expected] : pages) EXPECT_EQ(expected, ShowAndReadTexts(templateId)) << templateId;
}

TEST_F(AutoTranslatePage, OnlyAWholeExactIdIsReplacedAndAnEmptyTextIsKept) {
    libi18nlite::InstallCatalog({
        {L"destination folder", L"wrong: matches only in letter case"},
        {L"Click Next", L"wrong: matches only the start of a text"},
        {L"Install {PRODUCT} to:", L"Install here:"},
        {L"Change...", L""},
        {L"", L"wrong: an empty text is no id"},
    });
    const std::map<int, std::wstring> expected = {
        {0, L""},
        {IDC_PAGE_TITLE, L"Destination Folder"},
        {IDC_PAGE_DESCRIPTION, L"Click Next to install to the default folder or click Change to choose another."},
        {IDC_INSTALL_DIR_LABEL, L"Install here:"},
        {IDC_INSTALL_DIR, L""},
        {IDC_CHANGE_INSTALL_DIR, L""},
    };
    EXPECT_EQ(expected, ShowAndReadTexts(IDD_INSTALL_DIR_PAGE));
}

TEST_F(AutoTranslatePage, InitialisationSeesTranslatedTextsChromeFirstAndItsOwnTextsStayUntranslated) {
    std::vector<std::wstring> seen;
    std::wstring description;
    TestPage page(IDD_INTERRUPT_PAGE, [&](TestPage& shown) {
        seen = shown.seen;
        description = shown.Item(IDC_PAGE_DESCRIPTION).Text();
    });
    page.ownInit = [](TestPage& initialising) { initialising.Item(IDC_PAGE_DESCRIPTION).SetText(L"MI_INTERRUPT_TITLE"); };
    Show(page);

    EXPECT_EQ(L"{PRODUCT} Setup Wizard was interrupted", page.titleAtChromeInit);
    EXPECT_EQ(L"{PRODUCT} Setup Wizard was interrupted", page.titleAtPageInit);
    EXPECT_EQ(L"MI_INTERRUPT_TITLE", description);
    EXPECT_EQ((std::vector<std::wstring>{L"chrome init", L"page init", L"base init"}), seen);
}

TEST_F(AutoTranslatePage, ActivateAppFocusesThePageAndEndsThereOtherMessagesPassEveryLayer) {
    struct Observed {
        bool focusOutsidePageBefore = false;
        bool focusInPageAfter = false;
        std::vector<std::wstring> seen;
    };
    std::map<WPARAM, Observed> byActivation;
    std::vector<std::wstring> seenOther;
    TestPage page(IDD_INSTALL_DIR_PAGE, [&](TestPage& shown) {
        const Window outside = shown.sheet()->Item(IDCANCEL);  // a button of the sheet, not of the page
        for (WPARAM activation : {TRUE, FALSE}) {
            Observed& observed = byActivation[activation];
            platform::ui::SetKeyboardFocus(outside);
            observed.focusOutsidePageBefore = ::GetFocus() == outside.handle();
            shown.seen.clear();
            shown.Send(WM_ACTIVATEAPP, activation, 0);
            const HWND focus = ::GetFocus();
            observed.focusInPageAfter = focus == shown.handle() || ::IsChild(shown.handle(), focus);
            observed.seen = shown.seen;
        }
        shown.seen.clear();
        shown.Send(kProbe);
        shown.Send(kChromeHandles);
        seenOther = shown.seen;
    });
    Show(page);

    for (const auto& [activation, observed] : byActivation) {
        SCOPED_TRACE(activation ? "activation" : "deactivation");
        ASSERT_TRUE(observed.focusOutsidePageBefore);
        EXPECT_TRUE(observed.focusInPageAfter);
        // The page received the focus itself (its dialog then hands it on to a control), and no
        // layer saw WM_ACTIVATEAPP.
        EXPECT_EQ((std::vector<std::wstring>{L"chrome setfocus", L"page setfocus", L"base setfocus"}), observed.seen);
    }
    EXPECT_EQ((std::vector<std::wstring>{L"chrome probe", L"page probe", L"base probe", L"chrome chrome's own"}),
              seenOther);
}

namespace {

// The fixed part of a DIALOGEX template and its font, read from the program's own resources.
struct DialogFrame {
    DWORD style = 0, extendedStyle = 0;
    WORD controls = 0;
    short x = -1, y = -1, width = 0, height = 0;
    std::wstring menu, windowClass, title, typeface;
    WORD pointSize = 0;
};

class TemplateReader {
public:
    explicit TemplateReader(const BYTE* bytes) : at_(bytes) {}
    template <class T>
    T Take() {
        T value;
        std::memcpy(&value, at_, sizeof value);
        at_ += sizeof value;
        return value;
    }
    // A zero-terminated text, or an ordinal (0xFFFF and a number), given here as "#number".
    std::wstring TakeTextOrOrdinal() {
        std::wstring text;
        for (WORD unit = Take<WORD>(); unit != 0; unit = Take<WORD>()) {
            if (text.empty() && unit == 0xFFFF) return L"#" + std::to_wstring(Take<WORD>());
            text += static_cast<wchar_t>(unit);
        }
        return text;
    }

private:
    const BYTE* at_;
};

DialogFrame ReadDialogFrame(int templateId) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));  // RT_DIALOG
    if (!resource) return {};
    TemplateReader reader(static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource))));
    DialogFrame frame;
    if (reader.Take<WORD>() != 1 || reader.Take<WORD>() != 0xFFFF) return {};  // DIALOGEX version and signature
    reader.Take<DWORD>();                                                      // help id
    frame.extendedStyle = reader.Take<DWORD>();
    frame.style = reader.Take<DWORD>();
    frame.controls = reader.Take<WORD>();
    frame.x = reader.Take<short>();
    frame.y = reader.Take<short>();
    frame.width = reader.Take<short>();
    frame.height = reader.Take<short>();
    frame.menu = reader.TakeTextOrOrdinal();
    frame.windowClass = reader.TakeTextOrOrdinal();
    frame.title = reader.TakeTextOrOrdinal();
    frame.pointSize = reader.Take<WORD>();
    reader.Take<WORD>();  // weight
    reader.Take<WORD>();  // italic and character set
    frame.typeface = reader.TakeTextOrOrdinal();
    return frame;
}

struct ControlRow {
    int id;
    const wchar_t* windowClass;
    RECT dialogUnits;  // left, top, right, bottom
    DWORD stylesSet;
    DWORD stylesClear;
};

struct PageTemplate {
    int id;
    std::vector<ControlRow> controls;
};

RECT DialogUnits(int x, int y, int width, int height) { return RECT{x, y, x + width, y + height}; }

std::wstring Describe(const RECT& r) {
    return std::to_wstring(r.left) + L"," + std::to_wstring(r.top) + L"," + std::to_wstring(r.right) + L"," +
           std::to_wstring(r.bottom);
}

const PageTemplate kPageTemplates[] = {
    {IDD_INSTALL_DIR_PAGE,
     {{IDC_PAGE_TITLE, L"Static", DialogUnits(13, 5, 271, 12), 0, 0},
      {IDC_PAGE_DESCRIPTION, L"Static", DialogUnits(22, 19, 266, 12), 0, 0},
      {IDC_INSTALL_DIR_LABEL, L"Static", DialogUnits(17, 50, 183, 8), 0, 0},
      {IDC_INSTALL_DIR, L"Edit", DialogUnits(17, 82, 283, 13), ES_AUTOHSCROLL, WS_TABSTOP},
      {IDC_CHANGE_INSTALL_DIR, L"Button", DialogUnits(17, 99, 50, 14), WS_TABSTOP, 0}}},
    {IDD_DOWNLOAD_PAGE,
     {{IDC_PAGE_TITLE, L"Static", DialogUnits(14, 12, 267, 12), 0, 0},
      {IDC_DOWNLOAD_EXPLANATION, L"Static", DialogUnits(17, 52, 296, 16), 0, 0},
      {IDC_STATIC, L"Static", DialogUnits(17, 82, 183, 8), 0, 0},
      {IDC_PROGRESS_TEXT, L"Static", DialogUnits(214, 82, 95, 8), SS_RIGHT, SS_TYPEMASK & ~SS_RIGHT},
      {IDC_PROGRESS_BAR, L"msctls_progress32", DialogUnits(17, 95, 292, 8), WS_BORDER, 0}}},
    {IDD_INTERRUPT_PAGE,
     {{IDC_PAGE_TITLE, L"Static", DialogUnits(120, 16, 196, 32), 0, 0},
      {IDC_PAGE_DESCRIPTION, L"Static", DialogUnits(120, 65, 195, 48), 0, 0}}},
    {IDD_ERROR_PAGE,
     {{IDC_PAGE_TITLE, L"Static", DialogUnits(120, 16, 196, 32), 0, 0},
      {IDC_PAGE_DESCRIPTION, L"Static", DialogUnits(120, 65, 195, 48), 0, 0}}},
};

}  // namespace

TEST(WizardPageTemplates, ShareOneFrame) {
    for (const PageTemplate& page : kPageTemplates) {
        SCOPED_TRACE(page.id);
        const DialogFrame frame = ReadDialogFrame(page.id);
        EXPECT_EQ(static_cast<DWORD>(DS_SETFONT | DS_FIXEDSYS | WS_CHILD | WS_DISABLED | WS_CAPTION), frame.style);
        EXPECT_EQ(0u, frame.extendedStyle);
        EXPECT_EQ(page.controls.size(), frame.controls);
        EXPECT_EQ(0, frame.x);
        EXPECT_EQ(0, frame.y);
        EXPECT_EQ(329, frame.width);
        EXPECT_EQ(191, frame.height);
        EXPECT_EQ(L"", frame.menu);
        EXPECT_EQ(L"", frame.windowClass);
        EXPECT_EQ(L"", frame.title);
        EXPECT_EQ(8, frame.pointSize);
        EXPECT_EQ(L"MS Shell Dlg", frame.typeface);
    }
}

TEST(WizardPageTemplates, ControlsHaveTheirIdClassPlaceAndStyle) {
    platform::StartupServices().InitializeCommonControls();
    for (const PageTemplate& expected : kPageTemplates) {
        std::vector<std::wstring> problems;
        size_t children = 0;
        TestPage page(expected.id, [&](TestPage& shown) {
            for (const Window& child : platform::ui::ListDescendants(shown)) children += ::GetParent(child.handle()) == shown.handle();
            for (const ControlRow& row : expected.controls) {
                const std::wstring name = std::to_wstring(expected.id) + L"/" + std::to_wstring(row.id) + L": ";
                const Window control = shown.Item(row.id);
                if (!control.handle()) {
                    problems.push_back(name + L"missing");
                    continue;
                }
                wchar_t windowClass[64] = {};
                ::GetClassNameW(control.handle(), windowClass, 64);
                if (std::wstring(windowClass) != row.windowClass) problems.push_back(name + L"class " + windowClass);

                RECT expectedRect = row.dialogUnits;
                ::MapDialogRect(shown.handle(), &expectedRect);
                RECT actual{};
                ::GetWindowRect(control.handle(), &actual);
                ::MapWindowPoints(nullptr, shown.handle(), reinterpret_cast<POINT*>(&actual), 2);
                if (!::EqualRect(&expectedRect, &actual))
                    problems.push_back(name + L"at " + Describe(actual) + L", not " + Describe(expectedRect));

                const DWORD style = static_cast<DWORD>(::GetWindowLongPtrW(control.handle(), GWL_STYLE));
                if ((style & row.stylesSet) != row.stylesSet || (style & row.stylesClear) != 0)
                    problems.push_back(name + L"style " + std::to_wstring(style));
            }
        });
        Show(page);
        EXPECT_EQ(std::vector<std::wstring>{}, problems);
        EXPECT_EQ(expected.controls.size(), children) << expected.id;
    }
}
