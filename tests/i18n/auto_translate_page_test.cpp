// The wizard pages' dialog templates under the page base that translates them, against the real
// user32 and comctl32: each page is created from its template in a Wizard97 sheet of its own, looked
// at once the sheet runs, and the sheet is then destroyed. The templates and the shipped catalog are
// resources of this program (i18n_test.rc).
#include "lib/i18n/auto_translate_page.h"
#include "lib/i18n/catalog.h"
#include "platform/service.h"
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
    for (const Window& control : platform::ui::ListDescendants(page))
        texts[::GetDlgCtrlID(control.handle())] = control.Text();
    return texts;
}

std::map<int, std::wstring> ShowAndReadTexts(int templateId) {
    std::map<int, std::wstring> texts;
    TestPage page(templateId, [&](TestPage& shown) { texts = TextsOf(shown); });
    Show(page);
    return texts;
}

class AutoTranslatePage : public ::testing::Test {
protected:
    void SetUp() override {
        platform::IStartupServices& services = platform::Service<platform::IStartupServices>();
        services.InitializeCommonControls();
        const std::string catalog = services.LoadRawData(::GetModuleHandleW(nullptr), IDR_CATALOG);
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(catalog));
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }
};

}  // namespace

TEST_F(AutoTranslatePage, ShippedCatalogTextsReplaceTheTemplateIds) {
    const std::pair<int, std::map<int, std::wstring>> pages[] = {
        {IDD_INSTALL_DIR_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Destination Folder"},
          {IDC_PAGE_DESCRIPTION, L"Click Next to install to the default folder or click Change to choose another."},
          {IDC_INSTALL_DIR_LABEL, L"Install {PRODUCT} &to:"},
          {IDC_INSTALL_DIR, L""},
          {IDC_CHANGE_INSTALL_DIR, L"&Change\u2026"}}},
        {IDD_DOWNLOAD_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Downloading {PRODUCT} Installation Package"},
          {IDC_DOWNLOAD_EXPLANATION, L"Please wait while the Setup Wizard downloads {PRODUCT} installation package."},
          {IDC_STATIC, L"Downloading the installation package\u2026"},
          {IDC_PROGRESS_TEXT, L""},
          {IDC_PROGRESS_BAR, L""},
          {IDC_DOWNLOAD_ESTIMATE, L""}}},
        {IDD_INTERRUPT_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"{PRODUCT} Setup Wizard was interrupted"},
          {IDC_PAGE_DESCRIPTION,
           L"{PRODUCT} Setup was interrupted. Your system has not been modified. To install this program later, run "
           L"Setup again. Click the Finish button to exit the Setup Wizard."}}},
        {IDD_ERROR_PAGE,
         {{0, L""},
          {IDC_PAGE_TITLE, L"Setup was unable to download the installation package"},
          {IDC_PAGE_DESCRIPTION,
           L"To download the full installation package in your browser, please click the button below. After "
           L"the download, run the package to continue the installation."}}},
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
    page.ownInit = [](TestPage& initialising) {
        initialising.Item(IDC_PAGE_DESCRIPTION).SetText(L"MI_INTERRUPT_TITLE");
    };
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

// One control as the design places it: position and size in dialog units, and its style.
struct ControlRow {
    int id;
    const wchar_t* windowClass;  // as the window reports it once created
    int x, y, width, height;
    DWORD style;
};

struct PageTemplate {
    int id;
    std::vector<ControlRow> controls;
};

const DWORD kStaticText = WS_CHILD | WS_VISIBLE | WS_GROUP | SS_LEFT;

const PageTemplate kPageTemplates[] = {
    {IDD_INSTALL_DIR_PAGE,
     {{IDC_PAGE_TITLE, L"Static", 13, 5, 271, 12, kStaticText},
      {IDC_PAGE_DESCRIPTION, L"Static", 22, 19, 266, 12, kStaticText},
      {IDC_INSTALL_DIR_LABEL, L"Static", 17, 50, 183, 8, kStaticText},
      {IDC_INSTALL_DIR, L"Edit", 17, 82, 283, 13, WS_CHILD | WS_VISIBLE | WS_BORDER | ES_LEFT | ES_AUTOHSCROLL},
      {IDC_CHANGE_INSTALL_DIR, L"Button", 17, 99, 50, 14, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON}}},
    {IDD_DOWNLOAD_PAGE,
     {{IDC_PAGE_TITLE, L"Static", 14, 12, 267, 12, kStaticText},
      {IDC_DOWNLOAD_EXPLANATION, L"Static", 17, 52, 296, 16, kStaticText},
      {IDC_STATIC, L"Static", 17, 82, 183, 8, kStaticText},
      // The bar directly after its label, which names it for screen readers.
      {IDC_PROGRESS_BAR, L"msctls_progress32", 17, 95, 292, 8, WS_CHILD | WS_VISIBLE | WS_BORDER},
      {IDC_PROGRESS_TEXT, L"Static", 214, 82, 95, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT},
      {IDC_DOWNLOAD_ESTIMATE, L"Static", 17, 107, 292, 8, WS_CHILD | WS_VISIBLE | WS_GROUP | SS_RIGHT}}},
    {IDD_INTERRUPT_PAGE,
     {{IDC_PAGE_TITLE, L"Static", 120, 16, 196, 32, kStaticText},
      {IDC_PAGE_DESCRIPTION, L"Static", 120, 65, 195, 48, kStaticText}}},
    {IDD_ERROR_PAGE,
     {{IDC_PAGE_TITLE, L"Static", 120, 16, 196, 32, kStaticText},
      {IDC_PAGE_DESCRIPTION, L"Static", 120, 65, 195, 48, kStaticText}}},
};

std::wstring DescribePlace(int id, int x, int y, int width, int height) {
    return std::to_wstring(id) + L" at " + std::to_wstring(x) + L"," + std::to_wstring(y) + L" size " +
           std::to_wstring(width) + L"x" + std::to_wstring(height);
}

std::wstring Describe(int id, int x, int y, int width, int height, DWORD style, DWORD extendedStyle) {
    wchar_t styles[40];
    swprintf(styles, 40, L" style %08lX ex %08lX", static_cast<unsigned long>(style),
             static_cast<unsigned long>(extendedStyle));
    return DescribePlace(id, x, y, width, height) + styles;
}

// A DIALOGEX template of this program, read the way the dialog manager reads it.
struct DialogTemplate {
    DWORD style = 0, extendedStyle = 0;
    short x = -1, y = -1, width = 0, height = 0;
    std::wstring menu, windowClass, title, typeface;
    WORD pointSize = 0;
    std::vector<std::wstring> controls;  // as Describe gives them
};

class TemplateReader {
public:
    explicit TemplateReader(const BYTE* bytes) : start_(bytes), at_(bytes) {}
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
    void Skip(size_t bytes) { at_ += bytes; }
    void AlignToDword() { at_ += (4 - (at_ - start_) % 4) % 4; }

private:
    const BYTE* start_;
    const BYTE* at_;
};

DialogTemplate ReadDialogTemplate(int templateId) {
    const HMODULE module = ::GetModuleHandleW(nullptr);
    const HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(templateId), MAKEINTRESOURCEW(5));  // RT_DIALOG
    if (!resource) return {};
    TemplateReader reader(static_cast<const BYTE*>(::LockResource(::LoadResource(module, resource))));
    if (reader.Take<WORD>() != 1 || reader.Take<WORD>() != 0xFFFF) return {};  // DIALOGEX version, signature
    DialogTemplate dialog;
    reader.Take<DWORD>();  // help id
    dialog.extendedStyle = reader.Take<DWORD>();
    dialog.style = reader.Take<DWORD>();
    const WORD controls = reader.Take<WORD>();
    dialog.x = reader.Take<short>();
    dialog.y = reader.Take<short>();
    dialog.width = reader.Take<short>();
    dialog.height = reader.Take<short>();
    dialog.menu = reader.TakeTextOrOrdinal();
    dialog.windowClass = reader.TakeTextOrOrdinal();
    dialog.title = reader.TakeTextOrOrdinal();
    dialog.pointSize = reader.Take<WORD>();
    reader.Skip(4);  // weight, italic, character set
    dialog.typeface = reader.TakeTextOrOrdinal();
    for (WORD i = 0; i < controls; ++i) {
        reader.AlignToDword();
        reader.Take<DWORD>();  // help id
        const DWORD extendedStyle = reader.Take<DWORD>();
        const DWORD style = reader.Take<DWORD>();
        const short x = reader.Take<short>(), y = reader.Take<short>();
        const short width = reader.Take<short>(), height = reader.Take<short>();
        const int id = reader.Take<int>();
        reader.TakeTextOrOrdinal();  // class: the created window's class is checked instead
        reader.TakeTextOrOrdinal();  // text: checked through the translated texts
        reader.Skip(reader.Take<WORD>());
        dialog.controls.push_back(Describe(id, x, y, width, height, style, extendedStyle));
    }
    return dialog;
}

}  // namespace

TEST(WizardPageTemplates, FrameAndControlsAreAsDesigned) {
    for (const PageTemplate& page : kPageTemplates) {
        SCOPED_TRACE(page.id);
        const DialogTemplate dialog = ReadDialogTemplate(page.id);
        EXPECT_EQ(static_cast<DWORD>(DS_SETFONT | DS_FIXEDSYS | WS_CHILD | WS_DISABLED | WS_CAPTION), dialog.style);
        EXPECT_EQ(0u, dialog.extendedStyle);
        EXPECT_EQ(0, dialog.x);
        EXPECT_EQ(0, dialog.y);
        EXPECT_EQ(329, dialog.width);
        EXPECT_EQ(191, dialog.height);
        EXPECT_EQ(L"", dialog.menu);
        EXPECT_EQ(L"", dialog.windowClass);
        EXPECT_EQ(L"", dialog.title);
        EXPECT_EQ(8, dialog.pointSize);
        EXPECT_EQ(L"MS Shell Dlg", dialog.typeface);
        std::vector<std::wstring> expected;
        for (const ControlRow& row : page.controls)
            expected.push_back(Describe(row.id, row.x, row.y, row.width, row.height, row.style, 0));
        EXPECT_EQ(expected, dialog.controls);
    }
}

// The dialog manager places a control at its position and gives it its size, each converted on
// its own from dialog units (MapDialogRect of position and size).
TEST(WizardPageTemplates, ControlsAreCreatedWithTheirClassWhereTheTemplatePlacesThem) {
    platform::Service<platform::IStartupServices>().InitializeCommonControls();
    for (const PageTemplate& expected : kPageTemplates) {
        std::vector<std::wstring> problems;
        size_t children = 0;
        TestPage page(expected.id, [&](TestPage& shown) {
            for (const Window& window : platform::ui::ListDescendants(shown))
                children += ::GetParent(window.handle()) == shown.handle();
            for (const ControlRow& row : expected.controls) {
                const std::wstring name = std::to_wstring(row.id) + L": ";
                const Window control = shown.Item(row.id);
                if (!control.handle()) {
                    problems.push_back(name + L"missing");
                    continue;
                }
                wchar_t windowClass[64] = {};
                ::GetClassNameW(control.handle(), windowClass, 64);
                if (std::wstring(windowClass) != row.windowClass) problems.push_back(name + L"class " + windowClass);

                RECT placement{row.x, row.y, row.width, row.height};  // position, then size
                ::MapDialogRect(shown.handle(), &placement);
                RECT actual{};
                ::GetWindowRect(control.handle(), &actual);
                ::MapWindowPoints(nullptr, shown.handle(), reinterpret_cast<POINT*>(&actual), 2);
                const std::wstring expectedPlace =
                    DescribePlace(row.id, placement.left, placement.top, placement.right, placement.bottom);
                const std::wstring actualPlace = DescribePlace(row.id, actual.left, actual.top,
                                                               actual.right - actual.left, actual.bottom - actual.top);
                if (actualPlace != expectedPlace) problems.push_back(actualPlace + L", not " + expectedPlace);
            }
        });
        Show(page);
        EXPECT_EQ(std::vector<std::wstring>{}, problems) << expected.id;
        EXPECT_EQ(expected.controls.size(), children) << expected.id;
    }
}
