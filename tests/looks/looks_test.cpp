// Every page of the wizard in every language, as the real wizard shows it in this process: the
// install-folder page with the warnings of two folder rules (a folder name ending in a dot or a
// blank, a folder too long), the download page with a download held part-way, the interrupt page
// after a confirmed cancellation, and the error page of each kind. On each page and box every
// static text must fit its control and every button caption its button, no two controls may share
// an access key, and a screen reader must find what it needs; with CORVANE_LOOKS_DIR set (a folder),
// each is also written there as <language>-<page>.bmp, read back from the screen; with
// CORVANE_LOOKS_CONTRAST set too (the high-contrast runs), every static text must stand out from its
// background there by a contrast of at least 4.5:1.
//
// Only what Wine cannot show is replaced: the download (a line that holds, and a clock that stands
// still with it), the elevation (the Install button of an administrator) and the cancel question's
// answer (Yes); the warnings are the system's real boxes. The hints for screen readers go to the
// system's service and are remembered beside it.
#include "looks_languages.h"
#include "access_keys.h"
#include "held_download.h"
#include "screen_capture.h"
#include "screen_reader.h"
#include "text_contrast.h"
#include "text_fit.h"

#include "lib/i18n/catalog.h"
#include "lib/links/url_provider.h"
#include "platform/clock.h"
#include "platform/message_box.h"
#include "platform/service.h"
#include "platform/startup_services.h"
#include "platform/text.h"
#include "platform/ui/app_module.h"
#include "platform/ui/gdi.h"
#include "resources/resource_ids.h"
#include "support/fakes/clock.h"
#include "support/fakes/message_box.h"
#include "support/fakes/token.h"
#include "wizard/install_dir_rules.h"
#include "wizard/speed_and_time_left.h"
#include "wizard/setup_wizard.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using libminiinstaller::CSetupWizard;
using libminiinstaller::ErrorKind;
using platform::ui::Window;

constexpr int kSheetButtons[] = {12323, 12324, 12325, 9, IDCANCEL};  // Download, Install, Customize, Finish, Cancel
constexpr int kInstallButton = 12324;
// The package the held download announces, and how much of it arrives before the line holds:
// the page shows " 2.9 /  7.0 Mb" in its language's words. It arrives at about 1 MB/s, long enough
// for the page to show the speed and the time left.
constexpr DWORD kPackageBytes = 7 * 1048576;
constexpr DWORD kHeldBytes = 3040870;
constexpr DWORD kPaceMs = 60;
constexpr int kHeldBarPosition = static_cast<int>(65535.0 * kHeldBytes / kPackageBytes + 0.5);
// A walk that has not reached its last page by then has failed.
constexpr DWORD kWalkTimeoutMs = 30000;

reg_utils::CProductInformation MakeProduct(const wchar_t* language) {
    const productconfig::SettingTexts settings{L"Europe", language, L"motion_studio"};
    const productconfig::ProductConfig config = productconfig::MakeProductConfig(
        settings, [] { return productconfig::ModuleInfo{L"Corvane Web Setup", {9, 7, 0, 23}}; });
    return reg_utils::CProductInformation(config, reg_utils::CRegInfoFactory());
}

// Shows the warnings as the program does; answers every other box (the cancel question) with Yes.
int ShowWarningsAnswerYes(const ShownMessageBox& box) {
    if ((box.style & MB_ICONMASK) != MB_ICONWARNING) return IDYES;
    return platform::RealService<platform::IMessageBox>().Show(box.owner, box.text, box.caption, box.style,
                                                               box.language);
}

// The box this thread shows over `sheet`; null when there is none.
HWND ShownBox(const Window& sheet) {
    struct Search {
        HWND sheet;
        HWND box;
    } search{sheet.handle(), nullptr};
    ::EnumThreadWindows(
        ::GetCurrentThreadId(),
        [](HWND window, LPARAM context) -> BOOL {
            auto& found = *reinterpret_cast<Search*>(context);
            wchar_t className[16] = {};
            ::GetClassNameW(window, className, 16);
            if (window == found.sheet || !::IsWindowVisible(window) || std::wstring(className) != L"#32770") return TRUE;
            found.box = window;
            return FALSE;
        },
        reinterpret_cast<LPARAM>(&search));
    return search.box;
}

// What the program's start-up prepares before its wizard runs (COM, the common controls, GDI+ for
// the pictures), for the whole test: without it the pages are drawn differently.
class StartedLikeTheProgram {
public:
    StartedLikeTheProgram() {
        Services().InitializeCom();
        Services().InitializeCommonControls();
        started_ = Services().StartGdiplus(token_);
    }
    ~StartedLikeTheProgram() {
        if (started_) Services().ShutdownGdiplus(token_);
        Services().UninitializeCom();
    }
    bool started() const { return started_; }

private:
    static platform::IStartupServices& Services() { return platform::Service<platform::IStartupServices>(); }
    ULONG_PTR token_ = 0;
    bool started_ = false;
};

// One step of a walk through the shown wizard: once `ready` holds for the sheet and its current
// page, `act` runs and the walk moves to the next step.
struct Step {
    std::function<bool(const Window& sheet, const Window& page)> ready;
    std::function<void(const Window& sheet, const Window& page)> act;
};

// Runs the wizard modally and takes the steps from a timer on its thread; the sheet is destroyed
// after the last step, or when the walk times out. Returns the number of steps taken.
class Walk {
public:
    static size_t Run(CSetupWizard& wizard, std::vector<Step> steps) {
        Walk walk{wizard, std::move(steps), ::GetTickCount()};
        current_ = &walk;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &Walk::Tick);
        wizard.RunModal(nullptr);
        ::KillTimer(nullptr, timer);
        current_ = nullptr;
        return walk.taken_;
    }

private:
    Walk(CSetupWizard& wizard, std::vector<Step> steps, DWORD start)
        : wizard_(wizard), steps_(std::move(steps)), start_(start) {}

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        Walk& walk = *current_;
        const Window sheet(walk.wizard_.GetSheetWindow());
        if (!sheet.IsWindow()) return;
        if (::GetTickCount() - walk.start_ > kWalkTimeoutMs) {
            sheet.Destroy();
            return;
        }
        const Window page(walk.wizard_.CurrentPageWindow());
        // A step's act serves messages while it waits for the screen; this timer's among them.
        if (walk.acting_ || walk.taken_ >= walk.steps_.size() || !sheet.IsVisible() || !page.IsWindow()) return;
        const Step& step = walk.steps_[walk.taken_];
        if (!step.ready(sheet, page)) return;
        ++walk.taken_;
        walk.acting_ = true;
        step.act(sheet, page);
        walk.acting_ = false;
        if (walk.taken_ == walk.steps_.size() && sheet.IsWindow()) sheet.Destroy();
    }

    static inline Walk* current_ = nullptr;
    CSetupWizard& wizard_;
    std::vector<Step> steps_;
    DWORD start_;
    size_t taken_ = 0;
    bool acting_ = false;
};

// WCAG's least contrast for normal text (level AA).
constexpr double kLeastTextContrast = 4.5;

// Every static text of `window` as the screen shows it now stands out from its background, in the
// runs that ask for it.
void ExpectReadableTexts(HWND window) {
    if (::GetEnvironmentVariableW(L"CORVANE_LOOKS_CONTRAST", nullptr, 0) == 0) return;
    for (const std::string& misfit : StaticTextContrastMisfits(window, kLeastTextContrast)) ADD_FAILURE() << misfit;
}

std::wstring LooksFolder() {
    wchar_t folder[MAX_PATH] = {};
    const DWORD length = ::GetEnvironmentVariableW(L"CORVANE_LOOKS_DIR", folder, MAX_PATH);
    return length > 0 && length < MAX_PATH ? folder : L"";
}

// The page as a person who uses the keyboard or a screen reader meets it: every access key is the
// only one of its kind on the page (the folder's label and Change have one), and a screen reader
// finds every control's name, the progress bar's value and the title first.
void LookForKeysAndNames(const Window& sheet, const Window& page) {
    std::vector<int> keyed;
    if (page.Item(IDC_INSTALL_DIR).IsWindow()) keyed = {IDC_INSTALL_DIR_LABEL, IDC_CHANGE_INSTALL_DIR};
    for (const std::string& problem : AccessKeyProblems(sheet.handle(), page.handle(), keyed)) ADD_FAILURE() << problem;
    for (const std::string& miss : ScreenReaderMisses(page.handle())) {
        ADD_FAILURE() << "screen reader: " << miss;
    }
}

// The page as a person sees it: every text fits, and (with a folder to write to) its picture.
void Look(const std::wstring& language, const char* name, const Window& sheet, const Window& page) {
    SCOPED_TRACE(name);
    LookForKeysAndNames(sheet, page);
    std::vector<HWND> buttons;
    for (const int id : kSheetButtons) buttons.push_back(sheet.Item(id).handle());
    buttons.push_back(page.Item(IDC_CHANGE_INSTALL_DIR).handle());
    for (const std::string& misfit : StaticTextMisfits(page.handle())) ADD_FAILURE() << misfit;
    for (const std::string& misfit : ButtonCaptionMisfits(buttons)) ADD_FAILURE() << misfit;

    const std::wstring folder = LooksFolder();
    if (folder.empty()) return;
    const std::wstring path = folder + L"\\" + language + L"-" + platform::Utf8ToWide(name) + L".bmp";
    EXPECT_TRUE(CaptureWindow(sheet.handle(), path)) << platform::WideToUtf8(path);
    ExpectReadableTexts(page.handle());
}

// The warning box as a person sees it: its text fits, it is the language's own (not the English id
// shown for a missing translation), and (with a folder to write to) its picture; then it is closed.
void LookAtWarning(const std::wstring& language, const char* name, const wchar_t* id, HWND box) {
    SCOPED_TRACE(name);
    for (const std::string& misfit : StaticTextMisfits(box)) ADD_FAILURE() << misfit;
    EXPECT_TRUE(language == L"en" || libi18nlite::HasTranslation(id)) << "no translation of " << platform::WideToUtf8(id);
    const std::wstring folder = LooksFolder();
    if (!folder.empty()) {
        const std::wstring path = folder + L"\\" + language + L"-" + platform::Utf8ToWide(name) + L".bmp";
        EXPECT_TRUE(CaptureWindow(box, path)) << platform::WideToUtf8(path);
        ExpectReadableTexts(box);
    }
    Window(box).Post(WM_COMMAND, IDOK);
}

// Types `folder` into the install-folder page and presses its Change button, as a posted click: the
// warning's box then runs from the wizard's own message loop, where the walk's timer goes on.
void TypeAndPressChange(const Window& page, const std::wstring& folder) {
    page.Item(IDC_INSTALL_DIR).SetText(folder);
    page.Post(WM_COMMAND, MAKEWPARAM(IDC_CHANGE_INSTALL_DIR, BN_CLICKED),
              reinterpret_cast<LPARAM>(page.Item(IDC_CHANGE_INSTALL_DIR).handle()));
}

// The longest form of the speed and time-left line fits it as well as the one the line showed.
void ExpectLongestEstimateFits(const Window& page) {
    const Window line = page.Item(IDC_DOWNLOAD_ESTIMATE);
    const std::wstring shown = line.Text();
    line.SetText(libminiinstaller::FormatDownloadEstimate({999 * 1048576, 99 * 3600 + 58 * 60}));
    for (const std::string& misfit : StaticTextMisfits(page.handle())) ADD_FAILURE() << "longest estimate: " << misfit;
    line.SetText(shown);
}

void Press(const Window& sheet, int button) {
    sheet.Send(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), reinterpret_cast<LPARAM>(sheet.Item(button).handle()));
}

bool Has(const Window& page, int control) { return page.Item(control).IsWindow(); }

}  // namespace

TEST(Looks, EveryPageOfEveryLanguageFitsItsTextsAndButtons) {
    const platform::ui::AppModule module(::GetModuleHandleW(nullptr));
    const StartedLikeTheProgram startup;
    ASSERT_TRUE(startup.started());
    FakeToken administrator(true);
    const platform::ReplaceServiceForTesting<platform::IToken> token(administrator);
    RecordingMessageBox boxesAsTheProgramShowsThem(ShowWarningsAnswerYes);
    const platform::ReplaceServiceForTesting<platform::IMessageBox> boxes(boxesAsTheProgramShowsThem);

    for (size_t i = 0; i < std::size(kLooksLanguages); ++i) {
        const std::wstring language = kLooksLanguages[i];
        SCOPED_TRACE(platform::WideToUtf8(language));
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(
            platform::ui::LoadRawDataResource(::GetModuleHandleW(nullptr), kFirstCatalogResource + int(i))));
        const reg_utils::CProductInformation product = MakeProduct(language.c_str());
        const libminiinstaller::URLProvider links(product);

        {   // The normal road until the user cancels the download.
            HeldDownload line(kPackageBytes, kHeldBytes, kPaceMs);
            const platform::ReplaceServiceForTesting<platform::IInternet> internet(line);
            // A clock that stands still while the line holds, so that the page goes on showing the speed
            // and the time left it had when the data stopped (a real line that stops would hide them).
            FakeClock lineClock([&line] { return line.ClockMs(); });
            const platform::ReplaceServiceForTesting<platform::IClock> clock(lineClock);
            CSetupWizard wizard(links, product, false);
            const auto boxShown = [](const Window& sheet, const Window&) { return ShownBox(sheet) != nullptr; };
            const std::vector<Step> steps = {
                {[](const Window&, const Window& page) { return Has(page, IDC_INSTALL_DIR); },
                 [&](const Window& sheet, const Window& page) {
                     Look(language, "install-folder", sheet, page);
                     TypeAndPressChange(page, L"C:\\Tools\\Motion Studio 9. . ");
                 }},
                {boxShown,
                 [&](const Window& sheet, const Window& page) {
                     LookAtWarning(language, "warning-name", libminiinstaller::kNameEndsInDotOrBlankMessage,
                                   ShownBox(sheet));
                     TypeAndPressChange(page, L"C:\\" + std::wstring(260, L'x'));
                 }},
                {boxShown,
                 [&](const Window& sheet, const Window&) {
                     LookAtWarning(language, "warning-length", libminiinstaller::kPathTooLongMessage, ShownBox(sheet));
                 }},
                {[](const Window& sheet, const Window& page) { return !ShownBox(sheet) && Has(page, IDC_INSTALL_DIR); },
                 [&](const Window& sheet, const Window& page) {
                     page.Item(IDC_INSTALL_DIR).SetText(wizard.GetInstallChoice().folder);
                     Press(sheet, kInstallButton);
                 }},
                {[](const Window&, const Window& page) {
                     return Has(page, IDC_PROGRESS_BAR) &&
                            page.Item(IDC_PROGRESS_BAR).Send(PBM_GETPOS) == kHeldBarPosition &&
                            !page.Item(IDC_DOWNLOAD_ESTIMATE).Text().empty();
                 },
                 [&](const Window& sheet, const Window& page) {
                     Look(language, "download", sheet, page);
                     ExpectLongestEstimateFits(page);
                     Press(sheet, IDCANCEL);
                     line.Release();
                 }},
                {[](const Window&, const Window& page) {
                     return !Has(page, IDC_PROGRESS_BAR) && !Has(page, IDC_INSTALL_DIR);
                 },
                 [&](const Window& sheet, const Window& page) { Look(language, "interrupt", sheet, page); }},
            };
            EXPECT_EQ(steps.size(), Walk::Run(wizard, steps)) << "the walk stopped early";
            line.Release();
        }
        for (const ErrorKind kind : {ErrorKind::PackageDownloadFailed, ErrorKind::SetupInterrupted,
                                     ErrorKind::PowerPointMissing, ErrorKind::PowerPoint2003Only}) {
            HeldDownload line(kPackageBytes, kHeldBytes);  // for the start-up request
            const platform::ReplaceServiceForTesting<platform::IInternet> internet(line);
            CSetupWizard wizard(links, product, false);
            wizard.ShowErrorPage(kind);
            const std::string name = "error-" + std::to_string(static_cast<int>(kind));
            const std::vector<Step> steps = {
                {[](const Window&, const Window&) { return true; },
                 [&](const Window& sheet, const Window& page) { Look(language, name.c_str(), sheet, page); }}};
            EXPECT_EQ(1u, Walk::Run(wizard, steps)) << name << " was never shown";
        }
    }
    libi18nlite::InstallCatalog({});
}
