// The wizard's sheet against Wine's comctl32, with the test program's own copies of the page
// templates and pictures: the button-state table with the close item, the button row's layout with
// and without the elevation shield, and the pictures at the design size.
#include "wizard/setup_wizard.h"

#include "lib/i18n/catalog.h"
#include "lib/links/url_provider.h"
#include "platform/message_box.h"
#include "platform/process_handles.h"
#include "platform/service.h"
#include "platform/ui/app_module.h"
#include "platform/ui/gdi.h"
#include "wizard/fake_token.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using libminiinstaller::ButtonState;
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
        const std::string catalog = platform::ui::LoadRawDataResource(::GetModuleHandleW(nullptr), 203);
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

// Records the boxes and answers each with OK.
class RecordingBoxes : public platform::IMessageBox {
public:
    int Show(HWND, const std::wstring& text, const std::wstring& caption, UINT style, WORD) override {
        shown.push_back(caption + L" | " + text + L" | " + std::to_wstring(style));
        return IDOK;
    }
    std::vector<std::wstring> shown;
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
        const Window page(wizard.CurrentPageWindow());
        const Window banner = page.Item(libminiinstaller::kPictureControlId);
        ASSERT_TRUE(banner.IsWindow());
        const RECT rect = banner.ClientRect();
        EXPECT_EQ(493, rect.right);
        EXPECT_EQ(60, rect.bottom);
    });
}

}  // namespace

namespace {

TEST_F(WizardSheetTest, TheElevatedCopyTakesAHandedOverFolderOnlyWhenItPassesTheRules) {
    RecordingBoxes boxes;
    platform::ReplaceServiceForTesting<platform::IMessageBox> guard(boxes);
    libminiinstaller::CSetupWizard wizard(links_, product_, true);
    const std::wstring defaultFolder = wizard.GetInstallDir();
    ASSERT_FALSE(wizard.IsInstallDirChanged());

    wizard.UseHandedOverInstallDir(L"C:\\Handed Over\\");
    EXPECT_EQ(L"C:\\Handed Over\\", wizard.GetInstallDir());
    EXPECT_TRUE(wizard.IsInstallDirChanged());
    EXPECT_TRUE(boxes.shown.empty());

    // A refused folder: the user chooses again on the install-folder page, which opens with that
    // folder and, once shown, the rule's warning; the default stays until then.
    const std::wstring refused = L"C:\\Corvane\" TARGETDIR=\"C:\\Elsewhere";
    libminiinstaller::CSetupWizard other(links_, product_, true);
    other.UseHandedOverInstallDir(refused);
    EXPECT_EQ(defaultFolder, other.GetInstallDir());
    EXPECT_TRUE(boxes.shown.empty()) << "no box before the wizard shows";
    RunShown(other, [&](Window) {
        const Window page(other.CurrentPageWindow());
        EXPECT_EQ(refused, page.Item(IDC_INSTALL_DIR).Text());
    });
    const std::vector<std::wstring> expected = {
        L"Corvane Motion Studio 9 Setup | The folder path contains an invalid character. | 48"};
    EXPECT_EQ(expected, boxes.shown);
}

TEST_F(WizardSheetTest, RunsOneAfterAnotherLeaveNoHandleGdiOrUserObjectBehind) {
    FakeToken elevated(true);
    platform::ReplaceServiceForTesting<platform::IToken> token(elevated);
    struct Held {
        std::size_t handles, gdiObjects, userObjects;
    };
    const auto held = [] {
        return Held{platform::CountOpenHandles(), platform::CountGdiObjects(), platform::CountUserObjects()};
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
    const Held after = held();
    EXPECT_EQ(before.handles, after.handles) << "kernel handles";
    EXPECT_EQ(before.gdiObjects, after.gdiObjects) << "GDI objects";
    EXPECT_EQ(before.userObjects, after.userObjects) << "USER objects";
    // The counts see the sheet's windows, fonts and pictures while it is shown.
    EXPECT_GT(whileShown.gdiObjects, after.gdiObjects);
    EXPECT_GT(whileShown.userObjects, after.userObjects);
}

}  // namespace
