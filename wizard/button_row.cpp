#include "wizard/button_row.h"

#include "lib/i18n/catalog.h"
#include "platform/ui/keyboard_focus.h"
#include "wizard/sheet_chrome.h"
#include "wizard/sheet_metrics.h"

namespace libminiinstaller {

namespace {

// The role table: the sheet's control and the caption's catalog id (Finish's outside Continue).
struct RoleEntry {
    ButtonRole role;
    int controlId;
    const wchar_t* captionId;
};
constexpr RoleEntry kRoles[kButtonRoleCount] = {
    {ButtonRole::Customize, 12325, L"WIZARD_BTN_CUSTOMIZE"},
    {ButtonRole::Install, 12324, L"WIZARD_BTN_INSTALL"},
    {ButtonRole::Download, 12323, L"WIZARD_BTN_DOWNLOAD"},
    {ButtonRole::Finish, 9, L"WIZARD_BTN_FINISH"},
    {ButtonRole::Cancel, IDCANCEL, L"WIZARD_BTN_CANCEL"},
};
constexpr wchar_t kContinueCaptionId[] = L"WIZARD_BTN_CONTINUE";

// BCM_SETSHIELD: the elevation shield on a button (comctl32 6 on Windows Vista and later).
constexpr UINT kSetShieldMessage = 0x160C;

const wchar_t* CaptionIdOf(ButtonRole role, ButtonState state) {
    if (role == ButtonRole::Finish && state == ButtonState::Continue) return kContinueCaptionId;
    return kRoles[IndexOf(role)].captionId;
}

platform::ui::Window Button(const platform::ui::Window& sheet, ButtonRole role) {
    return sheet.Item(ButtonControlId(role));
}

// Shown and enabled. Its own style tells whether it is shown: the sheet itself may not be shown yet.
bool CanBePressed(const platform::ui::Window& button) { return (button.Style() & WS_VISIBLE) && button.IsEnabled(); }

void FocusDefaultButton(const platform::ui::Window& sheet, const ButtonStateRow& row) {
    for (const std::optional<ButtonRole> role : {row.defaultRole, std::optional<ButtonRole>(ButtonRole::Cancel)}) {
        if (role && CanBePressed(Button(sheet, *role))) {
            platform::ui::SetKeyboardFocus(Button(sheet, *role));
            return;
        }
    }
}

}  // namespace

int ButtonControlId(ButtonRole role) { return kRoles[IndexOf(role)].controlId; }

std::optional<ButtonRole> ButtonRoleOf(int controlId) {
    for (const RoleEntry& entry : kRoles) {
        if (entry.controlId == controlId) return entry.role;
    }
    return std::nullopt;
}

ButtonStateRow ButtonStateRowOf(ButtonState state) {
    switch (state) {
    case ButtonState::CustomizeInstallDisabled: return {true, true, false, false, false, true, std::nullopt};
    case ButtonState::CustomizeInstall: return {true, true, true, false, false, true, ButtonRole::Install};
    case ButtonState::Install: return {false, true, true, false, false, true, ButtonRole::Install};
    case ButtonState::Finish:
    case ButtonState::Continue: return {false, false, false, false, true, false, ButtonRole::Finish};
    case ButtonState::DownloadFullPackage: return {false, false, false, true, false, false, ButtonRole::Download};
    default: return {false, false, false, false, false, true, std::nullopt};
    }
}

PerButton<RECT> LayOutButtonRow(const PerButton<RECT>& current, const PerButton<int>& captionWidths,
                                bool installShield) {
    const auto at = [&](ButtonRole role) { return current[IndexOf(role)]; };
    const LONG installGap = at(ButtonRole::Cancel).left - at(ButtonRole::Install).right;
    const LONG customizeGap = at(ButtonRole::Install).left - at(ButtonRole::Download).right;

    PerButton<RECT> placed = current;
    // Puts the button's right edge at `right`, sized for its caption; its new rectangle.
    const auto place = [&](ButtonRole role, LONG right, bool shield) {
        RECT& rect = placed[IndexOf(role)];
        rect.right = right;
        rect.left = right - ButtonWidthFor(captionWidths[IndexOf(role)], shield);
        return rect;
    };
    const RECT cancel = place(ButtonRole::Cancel, at(ButtonRole::Finish).right, false);
    const RECT install = place(ButtonRole::Install, cancel.left - installGap, installShield);
    place(ButtonRole::Finish, install.right, false);
    place(ButtonRole::Download, install.right, false);
    place(ButtonRole::Customize, install.left - customizeGap, false);
    return placed;
}

void ApplyButtonState(const platform::ui::Window& sheet, ButtonState state) {
    const ButtonStateRow row = ButtonStateRowOf(state);
    const platform::ui::Window customize = Button(sheet, ButtonRole::Customize);
    const platform::ui::Window install = Button(sheet, ButtonRole::Install);
    customize.Show(row.customizeShown ? SW_SHOW : SW_HIDE);
    install.Show(row.installShown ? SW_SHOW : SW_HIDE);
    if (row.customizeShown || row.installShown) {
        customize.Enable(row.customizeAndInstallEnabled);
        install.Enable(row.customizeAndInstallEnabled);
    }
    Button(sheet, ButtonRole::Download).Show(row.downloadShown ? SW_SHOW : SW_HIDE);
    const platform::ui::Window finish = Button(sheet, ButtonRole::Finish);
    if (state == ButtonState::Continue) finish.SetText(libi18nlite::Translate(kContinueCaptionId));
    finish.Show(row.finishShown ? SW_SHOW : SW_HIDE);
    Button(sheet, ButtonRole::Cancel).Enable(row.cancelEnabled);
    sheet.EnableSystemClose(row.cancelEnabled);
    if (row.defaultRole) sheet.Send(DM_SETDEFID, static_cast<WPARAM>(ButtonControlId(*row.defaultRole)));
    // Hiding or greying the control with the focus leaves the focus on the sheet itself or nowhere.
    // Only while the sheet is active: an inactive one gets its focus back when it is activated.
    const platform::ui::Window focus = platform::ui::KeyboardFocus();
    if (platform::ui::ActiveWindow().handle() == sheet.handle() &&
        (!focus.handle() || focus.handle() == sheet.handle() || !CanBePressed(focus))) {
        FocusDefaultButton(sheet, row);
    }
}

void FocusDefaultButton(const platform::ui::Window& sheet, ButtonState state) {
    FocusDefaultButton(sheet, ButtonStateRowOf(state));
}

void LayOutButtons(const platform::ui::Window& sheet, ButtonState state, bool installShield) {
    PerButton<RECT> current{};
    PerButton<int> captionWidths{};
    for (const RoleEntry& entry : kRoles) {
        const platform::ui::Window button = Button(sheet, entry.role);
        current[IndexOf(entry.role)] = button.ScreenRect();
        button.SetText(libi18nlite::Translate(CaptionIdOf(entry.role, state)));
        if (entry.role == ButtonRole::Install && installShield) button.Send(kSetShieldMessage, 0, TRUE);
        captionWidths[IndexOf(entry.role)] = MeasureButtonText(button, 0);
    }
    const PerButton<RECT> placed = LayOutButtonRow(current, captionWidths, installShield);
    for (const RoleEntry& entry : kRoles) Button(sheet, entry.role).SetScreenRect(placed[IndexOf(entry.role)]);
}

}  // namespace libminiinstaller
