// The button row without a sheet: which control plays which role, what each state shows, and where
// the buttons go for measured captions.
#include "wizard/button_row.h"

#include <gtest/gtest.h>

#include <ostream>

using libminiinstaller::ButtonRole;
using libminiinstaller::ButtonState;
using libminiinstaller::PerButton;

static std::ostream& operator<<(std::ostream& out, const RECT& rect) {
    return out << "{" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << "}";
}
static bool operator==(const RECT& a, const RECT& b) {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

namespace {

TEST(ButtonRow, EachRoleHasItsSheetControlAndNoOtherControlPlaysOne) {
    const struct {
        ButtonRole role;
        int controlId;
    } roles[] = {
        {ButtonRole::Customize, 12325}, {ButtonRole::Install, 12324}, {ButtonRole::Download, 12323},
        {ButtonRole::Finish, 9},        {ButtonRole::Cancel, 2},
    };
    for (const auto& entry : roles) {
        EXPECT_EQ(entry.controlId, libminiinstaller::ButtonControlId(entry.role));
        EXPECT_EQ(entry.role, libminiinstaller::ButtonRoleOf(entry.controlId)) << entry.controlId;
    }
    // OK, the separator line, and a page's control.
    for (const int other : {IDOK, 12326, 1003}) EXPECT_FALSE(libminiinstaller::ButtonRoleOf(other)) << other;
}

TEST(ButtonRow, EachStateShowsAndEnablesItsButtonsAndEnterPressesAShownOne) {
    const std::optional<ButtonRole> none;
    const struct {
        ButtonState state;
        bool customize, install, enabled, download, finish, cancel;
        std::optional<ButtonRole> defaultRole;
    } rows[] = {
        {ButtonState::CancelOnly, false, false, false, false, false, true, none},
        {ButtonState::CustomizeInstallDisabled, true, true, false, false, false, true, none},
        {ButtonState::CustomizeInstall, true, true, true, false, false, true, ButtonRole::Install},
        {ButtonState::Install, false, true, true, false, false, true, ButtonRole::Install},
        {ButtonState::Finish, false, false, false, false, true, false, ButtonRole::Finish},
        {ButtonState::Continue, false, false, false, false, true, false, ButtonRole::Finish},
        {ButtonState::DownloadFullPackage, false, false, false, true, false, false, ButtonRole::Download},
        {static_cast<ButtonState>(42), false, false, false, false, false, true, none},
    };
    for (const auto& expected : rows) {
        SCOPED_TRACE(static_cast<int>(expected.state));
        const libminiinstaller::ButtonStateRow row = libminiinstaller::ButtonStateRowOf(expected.state);
        EXPECT_EQ(expected.customize, row.customizeShown);
        EXPECT_EQ(expected.install, row.installShown);
        EXPECT_EQ(expected.enabled, row.customizeAndInstallEnabled);
        EXPECT_EQ(expected.download, row.downloadShown);
        EXPECT_EQ(expected.finish, row.finishShown);
        EXPECT_EQ(expected.cancel, row.cancelEnabled);
        EXPECT_EQ(expected.defaultRole, row.defaultRole);
    }
}

// A row as a Wizard97 sheet leaves it, in screen coordinates: Back 160-240, Next 245-320, Finish
// over Next, Cancel 331-406, Help 417-492 (rightmost), all 23 pixels high from 500.
PerButton<RECT> SheetRow() {
    PerButton<RECT> row{};
    row[IndexOf(ButtonRole::Download)] = {160, 500, 240, 523};
    row[IndexOf(ButtonRole::Install)] = {245, 500, 320, 523};
    row[IndexOf(ButtonRole::Customize)] = {245, 500, 320, 523};
    row[IndexOf(ButtonRole::Cancel)] = {331, 500, 406, 523};
    row[IndexOf(ButtonRole::Finish)] = {417, 500, 492, 523};
    return row;
}

TEST(ButtonRow, LayoutRightAlignsCancelKeepsTheGapsAndSizesEachButtonForItsCaption) {
    PerButton<int> captions{};
    captions[IndexOf(ButtonRole::Customize)] = 60;  // short captions get the narrowest width, 75
    captions[IndexOf(ButtonRole::Install)] = 50;
    captions[IndexOf(ButtonRole::Download)] = 130;  // a long one its own width
    captions[IndexOf(ButtonRole::Finish)] = 40;
    captions[IndexOf(ButtonRole::Cancel)] = 44;

    const struct {
        const char* name;
        bool shield;
        RECT customize, install, download, finish, cancel;
    } cases[] = {
        // Cancel ends where Help ended; Install keeps its 11-pixel gap to Cancel; Download and Finish
        // end with Install; Customize keeps Back's 5-pixel gap, left of Install.
        {"without shield", false, {251, 500, 326, 523}, {331, 500, 406, 523}, {276, 500, 406, 523},
         {331, 500, 406, 523}, {417, 500, 492, 523}},
        // The shield widens Install by 16 to the left, and Customize moves with it.
        {"with shield", true, {235, 500, 310, 523}, {315, 500, 406, 523}, {276, 500, 406, 523},
         {331, 500, 406, 523}, {417, 500, 492, 523}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const PerButton<RECT> placed = libminiinstaller::LayOutButtonRow(SheetRow(), captions, c.shield);
        EXPECT_EQ(c.customize, placed[IndexOf(ButtonRole::Customize)]);
        EXPECT_EQ(c.install, placed[IndexOf(ButtonRole::Install)]);
        EXPECT_EQ(c.download, placed[IndexOf(ButtonRole::Download)]);
        EXPECT_EQ(c.finish, placed[IndexOf(ButtonRole::Finish)]);
        EXPECT_EQ(c.cancel, placed[IndexOf(ButtonRole::Cancel)]);
    }
}

TEST(ButtonRow, LongCaptionsPushTheRowLeftFromTheRightEdge) {
    PerButton<int> captions{};
    captions.fill(100);
    const PerButton<RECT> placed = libminiinstaller::LayOutButtonRow(SheetRow(), captions, true);
    EXPECT_EQ((RECT{392, 500, 492, 523}), placed[IndexOf(ButtonRole::Cancel)]);
    EXPECT_EQ((RECT{265, 500, 381, 523}), placed[IndexOf(ButtonRole::Install)]);
    EXPECT_EQ((RECT{281, 500, 381, 523}), placed[IndexOf(ButtonRole::Finish)]);
    EXPECT_EQ((RECT{160, 500, 260, 523}), placed[IndexOf(ButtonRole::Customize)]);
}

}  // namespace
