// The wizard's sheet against Wine's comctl32, with the test program's own copies of the page
// templates and pictures: the button-state table with the close item, the button row's layout with
// and without the elevation shield, the pictures at the design size, the cancel question and closing
// the sheet, and the download page while the package's size is not known yet.
#include "wizard/setup_wizard.h"

#include "lib/i18n/catalog.h"
#include "lib/links/url_provider.h"
#include "platform/internet.h"
#include "platform/message_box.h"
#include "platform/taskbar.h"
#include "platform/service.h"
#include "platform/text.h"
#include "platform/ui/app_module.h"
#include "platform/ui/gdi.h"
#include "resources/resource_ids.h"
#include "support/fakes/message_box.h"
#include "support/fakes/os_version.h"
#include "support/fakes/taskbar.h"
#include "support/fakes/token.h"
#include "support/process_handles.h"
#include "wizard/bitmap_rows.h"

#include <commctrl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstring>
#include <cwchar>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace {

using libminiinstaller::ButtonState;
using libminiinstaller::ErrorKind;
using platform::ui::Window;

constexpr int kDownload = 12323, kInstall = 12324, kCustomize = 12325, kFinish = 9, kCancel = IDCANCEL;

reg_utils::CProductInformation MakeProduct() {
    const productconfig::SettingTexts settings{L"Europe", L"en", L"motion_studio"};
    const productconfig::ProductConfig config = productconfig::MakeProductConfig(
        settings, [] { return productconfig::ModuleInfo{L"Corvane Web Setup", {9, 7, 0, 23}}; });
    return reg_utils::CProductInformation(config, reg_utils::CRegInfoFactory());
}

// Runs `inside` on the user-interface thread once the wizard's sheet is shown, then ends the run.
class WizardSheetTest : public ::testing::Test {
protected:
    void SetUp() override {
        const std::string catalog = platform::ui::LoadRawDataResource(::GetModuleHandleW(nullptr), IDR_CATALOG);
        libi18nlite::InstallCatalog(libi18nlite::ReadCatalog(catalog));
    }
    void TearDown() override { libi18nlite::InstallCatalog({}); }

    void RunShown(libminiinstaller::CSetupWizard& wizard, std::function<void(Window)> inside) {
        wizard_ = &wizard;
        inside_ = std::move(inside);
        ran_ = false;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &WizardSheetTest::Tick);
        wizard.RunModal(nullptr);
        ::KillTimer(nullptr, timer);
        EXPECT_TRUE(ran_) << "the sheet was never shown";
    }

    static void CALLBACK Tick(HWND, UINT, UINT_PTR, DWORD) {
        const Window sheet(current_->wizard_->GetSheetWindow());
        if (!sheet.IsWindow() || !sheet.IsVisible() || current_->ran_) return;
        current_->ran_ = true;
        current_->inside_(sheet);
        sheet.Destroy();
    }

    WizardSheetTest() { current_ = this; }

    platform::ui::AppModule module_{::GetModuleHandleW(nullptr)};
    const reg_utils::CProductInformation product_ = MakeProduct();
    const libminiinstaller::URLProvider links_{product_};

private:
    static inline WizardSheetTest* current_ = nullptr;
    libminiinstaller::CSetupWizard* wizard_ = nullptr;
    std::function<void(Window)> inside_;
    bool ran_ = false;
};

int Width(const Window& window) {
    const RECT rect = window.ScreenRect();
    return rect.right - rect.left;
}

bool CloseItemEnabled(const Window& sheet) {
    const UINT state = ::GetMenuState(::GetSystemMenu(sheet.handle(), FALSE), SC_CLOSE, MF_BYCOMMAND);
    return (state & (MF_GRAYED | MF_DISABLED)) == 0;
}

TEST_F(WizardSheetTest, ButtonStatesShowHideAndEnableTheRoleButtonsAndTheCloseItem) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    libminiinstaller::CSetupWizard wizard(links_, product_, false);

    struct Row {
        ButtonState state;
        bool customize, install, download, finish;  // shown
        bool customizeInstallEnabled, cancelEnabled;
        const wchar_t* finishCaption;
    };
    // Applied in this order: a state that hides Customize and Install leaves them as they were.
    const Row rows[] = {
        {ButtonState::Install, false, true, false, false, true, true, L"Finish"},
        {ButtonState::CustomizeInstallDisabled, true, true, false, false, false, true, L"Finish"},
        {ButtonState::CancelOnly, false, false, false, false, false, true, L"Finish"},
        {ButtonState::CustomizeInstall, true, true, false, false, true, true, L"Finish"},
        {ButtonState::Finish, false, false, false, true, true, false, L"Finish"},
        {ButtonState::DownloadFullPackage, false, false, true, false, true, false, L"Finish"},
        {ButtonState::Continue, false, false, false, true, true, false, L"Continue"},
        {static_cast<ButtonState>(42), false, false, false, false, true, true, L"Continue"},
    };
    RunShown(wizard, [&](Window sheet) {
        for (const Row& row : rows) {
            SCOPED_TRACE(static_cast<int>(row.state));
            wizard.SetButtonState(row.state);
            EXPECT_EQ(row.customize, sheet.Item(kCustomize).IsVisible());
            EXPECT_EQ(row.install, sheet.Item(kInstall).IsVisible());
            EXPECT_EQ(row.download, sheet.Item(kDownload).IsVisible());
            EXPECT_EQ(row.finish, sheet.Item(kFinish).IsVisible());
            EXPECT_TRUE(sheet.Item(kCancel).IsVisible());
            EXPECT_EQ(row.customizeInstallEnabled, sheet.Item(kCustomize).IsEnabled());
            EXPECT_EQ(row.customizeInstallEnabled, sheet.Item(kInstall).IsEnabled());
            EXPECT_TRUE(sheet.Item(kDownload).IsEnabled());
            EXPECT_TRUE(sheet.Item(kFinish).IsEnabled());
            EXPECT_EQ(row.cancelEnabled, sheet.Item(kCancel).IsEnabled());
            EXPECT_EQ(row.cancelEnabled, CloseItemEnabled(sheet));
            EXPECT_EQ(row.finishCaption, sheet.Item(kFinish).Text());
        }
    });
}

// Enter presses the state's default button, and when a state greys the button with the focus (which
// leaves the focus nowhere), the focus goes to the default button; a focus elsewhere stays.
TEST_F(WizardSheetTest, EnterPressesTheDefaultButtonAndTheFocusLeavesAButtonThatGoesOutOfSight) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    libminiinstaller::CSetupWizard wizard(links_, product_, false);
    const struct {
        ButtonState from;
        int focused;
        ButtonState to;
        int defaultButton, focusAfter;
    } cases[] = {
        {ButtonState::CancelOnly, kCancel, ButtonState::Finish, kFinish, kFinish},     // Cancel greyed
        {ButtonState::CancelOnly, kCancel, ButtonState::DownloadFullPackage, kDownload, kDownload},
        {ButtonState::Install, kCancel, ButtonState::CustomizeInstall, kInstall, kCancel},  // still in sight
        {ButtonState::Install, kInstall, ButtonState::Install, kInstall, kInstall},
    };
    RunShown(wizard, [&](Window sheet) {
        for (const auto& c : cases) {
            SCOPED_TRACE(std::to_string(static_cast<int>(c.from)) + " -> " + std::to_string(static_cast<int>(c.to)));
            wizard.SetButtonState(c.from);
            ::SetFocus(sheet.Item(c.focused).handle());
            ASSERT_EQ(sheet.Item(c.focused).handle(), ::GetFocus());
            wizard.SetButtonState(c.to);
            EXPECT_EQ(c.defaultButton, LOWORD(sheet.Send(DM_GETDEFID)));
            const Window focus(::GetFocus());
            wchar_t kind[32] = {};
            ::GetClassNameW(focus.handle(), kind, 32);
            EXPECT_EQ(sheet.Item(c.focusAfter).handle(), focus.handle())
                << "the focus is on " << focus.Id() << " (" << platform::WideToUtf8(kind) << ")";
        }
    });
}

// What `page` draws as its background: its client area erased into a bitmap of that size.
platform::UniqueBitmap ErasedBackground(const Window& page) {
    const RECT client = page.ClientRect();
    HDC screen = ::GetDC(nullptr);
    platform::UniqueBitmap bitmap(::CreateCompatibleBitmap(screen, client.right, client.bottom));
    const platform::UniqueMemoryDc dc(::CreateCompatibleDC(screen));
    ::ReleaseDC(nullptr, screen);
    const HGDIOBJ previous = ::SelectObject(dc.get(), bitmap.get());
    EXPECT_NE(0, page.Send(WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc.get())));
    ::SelectObject(dc.get(), previous);
    return bitmap;
}

// Each page draws its picture as its background, at its top-left corner, on the window colour (the
// looks test checks that screen readers meet no picture).
TEST_F(WizardSheetTest, ThePagesDrawTheirPicturesAsTheirBackground) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    for (const bool errorPage : {false, true}) {
        SCOPED_TRACE(errorPage ? "error page, watermark" : "install-folder page, banner");
        libminiinstaller::CSetupWizard wizard(links_, product_, false);
        if (errorPage) wizard.ShowErrorPage(ErrorKind::PackageDownloadFailed);
        RunShown(wizard, [&](Window) {
            const Window page(wizard.CurrentPageWindow());
            const HBITMAP picture = errorPage ? wizard.Looks().GetWatermark() : wizard.Looks().GetBanner();
            ASSERT_NE(nullptr, picture);
            // The part of the picture within the page (the watermark reaches below it).
            const RECT client = page.ClientRect();
            const SIZE size = platform::ui::BitmapSize(picture);
            const platform::UniqueBitmap background = ErasedBackground(page);
            for (int y = 0; y < std::min<int>(size.cy, client.bottom); ++y) {
                std::vector<COLORREF> expected = BitmapRow(picture, y);
                std::vector<COLORREF> drawn = BitmapRow(background.get(), y);
                const size_t width = static_cast<size_t>(std::min<LONG>(size.cx, client.right));
                expected.resize(width);
                drawn.resize(width);
                ASSERT_EQ(expected, drawn) << "row " << y;
            }
            // Below the banner: the window colour.
            if (!errorPage) {
                const COLORREF window = platform::ui::SystemColour(COLOR_WINDOW);
                const COLORREF rgb = (GetRValue(window) << 16) | (GetGValue(window) << 8) | GetBValue(window);
                EXPECT_EQ(std::vector<COLORREF>(client.right, rgb), BitmapRow(background.get(), client.bottom - 1));
            }
        });
    }
}

TEST_F(WizardSheetTest, ButtonRowSharesOnePlaceAndTheShieldWidensInstall) {
    for (const bool elevated : {true, false}) {
        SCOPED_TRACE(elevated ? "elevated" : "not elevated");
        FakeToken token(elevated);
        platform::ReplaceServiceForTesting<platform::IToken> guard(token);
        libminiinstaller::CSetupWizard wizard(links_, product_, false);
        RunShown(wizard, [&](Window sheet) {
            const Window install = sheet.Item(kInstall);
            EXPECT_EQ(L"Install", install.Text());
            EXPECT_EQ(elevated ? 75 : 91, Width(install));
            EXPECT_EQ(75, Width(sheet.Item(kCancel)));
            EXPECT_EQ(L"Download Full Package", sheet.Item(kDownload).Text());
            EXPECT_GT(Width(sheet.Item(kDownload)), 75);  // its caption is longer than 75 pixels
            const LONG right = install.ScreenRect().right;
            EXPECT_EQ(right, sheet.Item(kFinish).ScreenRect().right);
            EXPECT_EQ(right, sheet.Item(kDownload).ScreenRect().right);
            EXPECT_LT(right, sheet.Item(kCancel).ScreenRect().left);
            // Customize keeps the gap that Back had to Next (none, under Wine).
            EXPECT_LE(sheet.Item(kCustomize).ScreenRect().right, install.ScreenRect().left);
            EXPECT_EQ(L"Customize", sheet.Item(kCustomize).Text());
        });
    }
}

TEST_F(WizardSheetTest, AtTheDesignSizeThePicturesHaveTheirDesignSizes) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    libminiinstaller::CSetupWizard wizard(links_, product_, false);
    RunShown(wizard, [&](Window sheet) {
        const RECT client = sheet.ClientRect();
        ASSERT_EQ(493, client.right);
        ASSERT_EQ(359, client.bottom);
        const SIZE banner = platform::ui::BitmapSize(wizard.Looks().GetBanner());
        EXPECT_EQ(493, banner.cx);
        EXPECT_EQ(60, banner.cy);
    });
}

}  // namespace

namespace {

TEST_F(WizardSheetTest, TheElevatedCopyTakesAHandedOverFolderOnlyWhenItPassesTheRules) {
    RecordingMessageBox boxes(IDOK);
    platform::ReplaceServiceForTesting<platform::IMessageBox> guard(boxes);
    libminiinstaller::CSetupWizard wizard(links_, product_, true);
    const std::wstring defaultFolder = wizard.GetInstallChoice().folder;
    ASSERT_FALSE(wizard.GetInstallChoice().changed);

    wizard.UseHandedOverInstallDir(L"C:\\Handed Over\\");
    EXPECT_EQ(L"C:\\Handed Over\\", wizard.GetInstallChoice().folder);
    EXPECT_TRUE(wizard.GetInstallChoice().changed);
    EXPECT_TRUE(boxes.Summaries().empty());

    // A refused folder: the user chooses again on the install-folder page, which opens with that
    // folder and, once shown, the rule's warning; the default stays until then.
    const std::wstring refused = L"C:\\Corvane\" TARGETDIR=\"C:\\Elsewhere";
    libminiinstaller::CSetupWizard other(links_, product_, true);
    other.UseHandedOverInstallDir(refused);
    EXPECT_EQ(defaultFolder, other.GetInstallChoice().folder);
    EXPECT_TRUE(boxes.Summaries().empty()) << "no box before the wizard shows";
    RunShown(other, [&](Window) {
        const Window page(other.CurrentPageWindow());
        EXPECT_EQ(refused, page.Item(IDC_INSTALL_DIR).Text());
    });
    const std::vector<std::wstring> expected = {
        L"Corvane Motion Studio 9 Setup | The folder path contains an invalid character. | 48"};
    EXPECT_EQ(expected, boxes.Summaries());
}

TEST_F(WizardSheetTest, RunsOneAfterAnotherLeaveNoHandleGdiOrUserObjectBehind) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    struct Held {
        std::size_t handles, gdiObjects, userObjects;
    };
    const auto held = [] {
        return Held{testing_support::CountOpenHandles(), testing_support::CountGdiObjects(),
                    testing_support::CountUserObjects()};
    };
    Held whileShown{};
    const auto run = [&] {
        libminiinstaller::CSetupWizard wizard(links_, product_, false);
        RunShown(wizard, [&](Window) { whileShown = held(); });
    };
    // The first run leaves what the system's libraries keep after their first use (window classes,
    // fonts, theme data, the internet session's caches).
    run();
    const Held before = held();
    for (int i = 0; i < 3; ++i) run();
    // The start-up request's connection may be closed a moment after its run, on a thread of the
    // internet library's own (seen: 45 handles, then 52 at once, then 45 again). What a run leaks
    // never goes back, so the count is given a few seconds to return.
    Held after = held();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(5);
    while (after.handles != before.handles && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        after = held();
    }
    EXPECT_EQ(before.handles, after.handles) << "kernel handles";
    EXPECT_EQ(before.gdiObjects, after.gdiObjects) << "GDI objects";
    EXPECT_EQ(before.userObjects, after.userObjects) << "USER objects";
    // The counts see the sheet's windows, fonts and pictures while it is shown.
    EXPECT_GT(whileShown.gdiObjects, after.gdiObjects);
    EXPECT_GT(whileShown.userObjects, after.userObjects);
}

}  // namespace

namespace {

const std::wstring kCancelQuestion =
    L"Corvane Motion Studio 9 Setup | Are you sure you want to cancel Corvane Motion Studio 9 installation?";

TEST_F(WizardSheetTest, CancelAsksWithYesAsTheDefaultAndNoKeepsThePage) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    RecordingMessageBox boxes(IDNO);
    platform::ReplaceServiceForTesting<platform::IMessageBox> guard(boxes);
    libminiinstaller::CSetupWizard wizard(links_, product_, false);
    RunShown(wizard, [&](Window sheet) {
        const HWND folderPage = wizard.CurrentPageWindow();
        sheet.Send(WM_COMMAND, IDCANCEL);
        // Question icon, Yes and No, Yes the default button (MB_DEFBUTTON1).
        const std::vector<std::wstring> asked = {kCancelQuestion + L" | " +
                                                 std::to_wstring(MB_YESNO | MB_ICONQUESTION)};
        EXPECT_EQ(asked, boxes.Summaries());
        EXPECT_EQ(folderPage, wizard.CurrentPageWindow());
        EXPECT_EQ(2, wizard.PageCount());
    });
}

// The download may fail while the question is open: the run has then ended on the error page, and
// a Yes must not put the interrupt page after it.
TEST_F(WizardSheetTest, YesAfterTheRunEndedOnTheErrorPageWhileTheQuestionWasOpenStaysThere) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    libminiinstaller::CSetupWizard wizard(links_, product_, false);
    RecordingMessageBox boxes([&](const ShownMessageBox&) {
        wizard.ShowErrorPage(ErrorKind::PackageDownloadFailed);  // while the question is open
        return IDYES;
    });
    platform::ReplaceServiceForTesting<platform::IMessageBox> guard(boxes);
    RunShown(wizard, [&](Window sheet) {
        sheet.Send(WM_COMMAND, IDCANCEL);
        ASSERT_EQ(1u, boxes.Summaries().size());
        EXPECT_EQ(3, wizard.PageCount()) << "folder, download and error page, no interrupt page";
        EXPECT_EQ(2, sheet.Send(PSM_HWNDTOINDEX, reinterpret_cast<WPARAM>(wizard.CurrentPageWindow())));
    });
}

// On the last pages only the page's own button goes on: closing the window (Alt+F4 is the system
// menu's close command) neither asks nor ends the run. Before, it asks the cancel question.
TEST_F(WizardSheetTest, ClosingTheWindowAsksOnlyBeforeTheLastPages) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    const struct {
        const char* name;
        bool errorPage;
        UINT message;
        WPARAM command;
    } cases[] = {
        {"Alt+F4 on the folder page", false, WM_SYSCOMMAND, SC_CLOSE},
        {"Alt+F4 on the error page", true, WM_SYSCOMMAND, SC_CLOSE},
        {"WM_CLOSE on the error page", true, WM_CLOSE, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingMessageBox boxes(IDNO);
        platform::ReplaceServiceForTesting<platform::IMessageBox> guard(boxes);
        libminiinstaller::CSetupWizard wizard(links_, product_, false);
        RunShown(wizard, [&](Window sheet) {
            if (c.errorPage) wizard.ShowErrorPage(ErrorKind::SetupInterrupted);
            const HWND page = wizard.CurrentPageWindow();
            sheet.Send(c.message, c.command);
            EXPECT_TRUE(sheet.IsWindow());
            EXPECT_EQ(page, wizard.CurrentPageWindow());
            EXPECT_EQ(c.errorPage ? 0u : 1u, boxes.Summaries().size());
        });
    }
}

// The wizard's download as far as the request: the address is parsed for real, the request is
// recorded and then held before any answer (so the package's size stays unknown) until Release;
// then it fails as cancelled.
class HeldRequest : public platform::IInternet {
public:
    HeldRequest() : released_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~HeldRequest() override { ::CloseHandle(released_); }
    HeldRequest(const HeldRequest&) = delete;
    HeldRequest& operator=(const HeldRequest&) = delete;

    void Release() { ::SetEvent(released_); }
    std::vector<std::wstring> Requested() const {
        std::lock_guard<std::mutex> hold(lock_);
        return requested_;
    }

    BOOL CrackUrl(const std::wstring& url, URL_COMPONENTSW& parts) override {
        return platform::RealService<platform::IInternet>().CrackUrl(url, parts);
    }
    HINTERNET OpenInternet(const std::wstring&, DWORD) override { return &handles_[0]; }
    HINTERNET ConnectHttp(HINTERNET, const std::wstring&, INTERNET_PORT) override { return &handles_[1]; }
    HINTERNET OpenGetRequest(HINTERNET, const std::wstring& objectName, DWORD) override {
        std::lock_guard<std::mutex> hold(lock_);
        requested_.push_back(objectName);
        return &handles_[2];
    }
    BOOL SendRequest(HINTERNET, const std::wstring&) override {
        ::WaitForSingleObject(released_, 30000);
        ::SetLastError(ERROR_INTERNET_OPERATION_CANCELLED);
        return FALSE;
    }
    BOOL SetOption(HINTERNET, DWORD, DWORD) override { return TRUE; }
    BOOL CombineUrl(const std::wstring& base, const std::wstring& relative, std::wstring& combined) override {
        return platform::RealService<platform::IInternet>().CombineUrl(base, relative, combined);
    }
    BOOL QueryInfo(HINTERNET, DWORD, void*, DWORD*) override { return Fails(); }
    BOOL QueryDataAvailable(HINTERNET, DWORD*) override { return Fails(); }
    BOOL ReadResponse(HINTERNET, void*, DWORD, DWORD*) override { return Fails(); }
    BOOL GetLastResponseInfo(DWORD*, wchar_t*, DWORD*) override { return Fails(); }
    BOOL CloseHandle(HINTERNET) override { return TRUE; }

private:
    static BOOL Fails() {
        ::SetLastError(ERROR_INTERNET_INCORRECT_HANDLE_STATE);
        return FALSE;
    }
    HANDLE released_;
    mutable std::mutex lock_;
    std::vector<std::wstring> requested_;
    char handles_[3] = {};
};

// Runs the thread's messages until `done` or `timeoutMs` has passed.
void RunMessagesUntil(const std::function<bool()>& done, DWORD timeoutMs) {
    const DWORD start = ::GetTickCount();
    while (!done() && ::GetTickCount() - start < timeoutMs) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::TranslateMessage(&message);
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
}

// When the download page's timer messages are taken from the queue.
class PageTimerTicks {
public:
    explicit PageTimerTicks(HWND page) {
        page_ = page;
        ticks_.clear();
        hook_ = ::SetWindowsHookExW(WH_GETMESSAGE, &Record, nullptr, ::GetCurrentThreadId());
    }
    ~PageTimerTicks() { ::UnhookWindowsHookEx(hook_); }
    bool Installed() const { return hook_ != nullptr; }
    static const std::vector<DWORD>& Ticks() { return ticks_; }

private:
    static LRESULT CALLBACK Record(int code, WPARAM removal, LPARAM data) {
        const MSG& message = *reinterpret_cast<const MSG*>(data);
        if (code == HC_ACTION && removal == PM_REMOVE && message.message == WM_TIMER && message.hwnd == page_ &&
            message.wParam == 1) {
            ticks_.push_back(::GetTickCount());
        }
        return ::CallNextHookEx(nullptr, code, removal, data);
    }
    static inline HWND page_ = nullptr;
    static inline std::vector<DWORD> ticks_;
    HHOOK hook_;
};

// The elevated copy starts on the download page. Until the size is known no numbers show, and the
// page looks at the download every 100 milliseconds (a person sees the progress move that often).
TEST_F(WizardSheetTest, BeforeTheSizeIsKnownTheDownloadPageShowsNoNumbersAndLooksEveryTenthOfASecond) {
    HeldRequest line;
    platform::ReplaceServiceForTesting<platform::IInternet> guard(line);
    libminiinstaller::CSetupWizard wizard(links_, product_, true);
    RunShown(wizard, [&](Window) {
        const Window page(wizard.CurrentPageWindow());
        std::vector<DWORD> ticks;
        {
            const PageTimerTicks recorder(page.handle());
            ASSERT_TRUE(recorder.Installed());
            RunMessagesUntil([] { return PageTimerTicks::Ticks().size() >= 11; }, 3000);
            ticks = PageTimerTicks::Ticks();
        }
        EXPECT_EQ(1u, line.Requested().size()) << "the download has started";
        EXPECT_EQ(L"", page.Item(IDC_PROGRESS_TEXT).Text());
        EXPECT_EQ(0, page.Item(IDC_PROGRESS_BAR).Send(PBM_GETPOS));
        line.Release();

        // Ten intervals in three seconds; their median, which a late tick or two does not move.
        ASSERT_GE(ticks.size(), 11u) << "the page looked only " << ticks.size() << " times in 3 s";
        std::vector<DWORD> intervals;
        for (std::size_t i = 1; i < ticks.size(); ++i) intervals.push_back(ticks[i] - ticks[i - 1]);
        std::nth_element(intervals.begin(), intervals.begin() + intervals.size() / 2, intervals.end());
        const DWORD median = intervals[intervals.size() / 2];
        EXPECT_GE(median, 75u);
        EXPECT_LE(median, 200u);
    });
}

// The shipped 32-bit program learns from WOW64 that Windows is 64-bit, and then asks for the 64-bit
// package; on 32-bit Windows for the 32-bit one.
TEST_F(WizardSheetTest, On64BitWindowsTheDownloadAsksForThe64BitPackage) {
    const struct {
        bool wow64;
        const wchar_t* requested;
    } cases[] = {
        {true, L"/go/download/motion/file?platform=64&region=europe&lang=en&version=9"},
        {false, L"/go/download/motion/file?region=europe&lang=en&version=9"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.wow64 ? "64-bit Windows" : "32-bit Windows");
        FakeOsVersion windows(c.wow64);
        platform::ReplaceServiceForTesting<platform::IOsVersion> os(windows);
        HeldRequest line;
        platform::ReplaceServiceForTesting<platform::IInternet> guard(line);
        libminiinstaller::CSetupWizard wizard(links_, product_, true);
        RunShown(wizard, [&](Window) {
            RunMessagesUntil([&] { return !line.Requested().empty(); }, 3000);
            EXPECT_EQ(std::vector<std::wstring>{c.requested}, line.Requested());
            line.Release();
        });
    }
}

// The wizard's download with a response of 1000 bytes whose reads wait until Break, then fail, so
// that the download asks Retry/Cancel.
class LineThatBreaks : public HeldRequest {
public:
    LineThatBreaks() : broken_(::CreateEventW(nullptr, TRUE, FALSE, nullptr)) {}
    ~LineThatBreaks() override { ::CloseHandle(broken_); }
    void Break() { ::SetEvent(broken_); }

    BOOL SendRequest(HINTERNET, const std::wstring&) override { return TRUE; }
    BOOL QueryInfo(HINTERNET, DWORD infoLevel, void* buffer, DWORD* size) override {
        const wchar_t* text = infoLevel == HTTP_QUERY_STATUS_CODE ? L"200"
                              : infoLevel == HTTP_QUERY_CONTENT_LENGTH ? L"1000"
                                                                       : nullptr;
        if (text == nullptr) {
            ::SetLastError(ERROR_HTTP_HEADER_NOT_FOUND);
            return FALSE;
        }
        const DWORD bytes = static_cast<DWORD>((std::wcslen(text) + 1) * sizeof(wchar_t));
        if (buffer == nullptr || *size < bytes) {
            *size = bytes;
            ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
            return FALSE;
        }
        std::memcpy(buffer, text, bytes);
        *size = bytes - sizeof(wchar_t);
        return TRUE;
    }
    BOOL QueryDataAvailable(HINTERNET, DWORD* available) override {
        *available = 0;
        return TRUE;
    }
    BOOL ReadResponse(HINTERNET, void*, DWORD, DWORD* read) override {
        ::WaitForSingleObject(broken_, 20000);
        *read = 0;
        ::SetLastError(ERROR_INTERNET_CONNECTION_RESET);
        return FALSE;
    }

private:
    HANDLE broken_;
};

// The cancel question (asked on the sheet's thread) stays open until the taskbar shows the work
// paused, then gets No; the retry prompt (asked by the download's worker) stays open until the
// taskbar button flashes, then gets Cancel.
RecordingMessageBox::Answerer WaitForTheTaskbar(const RecordingTaskbar& taskbar,
                                                std::atomic<bool>& promptAnswered) {
    return [&taskbar, &promptAnswered](const ShownMessageBox& box) {
        if ((box.style & MB_TYPEMASK) == MB_YESNO) {
            RunMessagesUntil([&] { return taskbar.Has("state paused"); }, 5000);
            return IDNO;
        }
        for (const DWORD start = ::GetTickCount(); !taskbar.Has("flash") && ::GetTickCount() - start < 5000;) ::Sleep(10);
        promptAnswered = true;
        return IDCANCEL;
    };
}

// The taskbar button follows what the download page shows: paused while the cancel question is open,
// the bar again after No, red and flashing while the retry prompt is open. Every call comes from the
// sheet's thread, also what the download's worker caused: the taskbar list belongs to that thread.
TEST_F(WizardSheetTest, TaskbarButtonPausesForTheCancelQuestionAndCallsBackForTheRetryPrompt) {
    LineThatBreaks line;
    platform::ReplaceServiceForTesting<platform::IInternet> internet(line);
    RecordingTaskbar taskbar;
    platform::ReplaceServiceForTesting<platform::ITaskbar> taskbarGuard(taskbar);
    std::atomic<bool> promptAnswered{false};
    RecordingMessageBox boxes(WaitForTheTaskbar(taskbar, promptAnswered));
    platform::ReplaceServiceForTesting<platform::IMessageBox> boxesGuard(boxes);
    libminiinstaller::CSetupWizard wizard(links_, product_, true);
    RunShown(wizard, [&](Window sheet) {
        RunMessagesUntil([&] { return taskbar.Has("state normal"); }, 5000);
        ASSERT_TRUE(taskbar.Has("state normal")) << "the download's bar never showed";
        taskbar.Take();

        sheet.Send(WM_COMMAND, IDCANCEL);
        RunMessagesUntil([&] { return taskbar.Has("state normal"); }, 3000);
        line.Break();
        RunMessagesUntil([&] { return promptAnswered.load(); }, 10000);

        const std::vector<std::string> expected = {"state paused", "value 0/1000", "state normal", "state error", "flash"};
        const std::vector<DWORD> threads = taskbar.Threads();
        EXPECT_EQ(expected, taskbar.Take());
        EXPECT_EQ(std::vector<DWORD>(threads.size(), ::GetCurrentThreadId()), threads);
        line.Release();
    });
}

}  // namespace
