#pragma once
// The wizard's button row: the sheet's standard buttons turned into the installer's own. Which
// control plays which role, what each button state shows and enables, and where the buttons go once
// their captions are known are plain functions; ApplyButtonState and LayOutButtons put them on the
// sheet. User-interface thread.

#include "platform/ui/window.h"
#include "wizard/wizard_navigation.h"

#include <windows.h>

#include <array>
#include <cstddef>
#include <optional>

namespace libminiinstaller {

enum class ButtonRole : std::size_t { Customize, Install, Download, Finish, Cancel };
constexpr std::size_t kButtonRoleCount = 5;

// The sheet control that plays `role`: Finish (12325) is Customize, Next (12324) Install, Back
// (12323) Download, Help (9) Finish or Continue, and Cancel (2) stays Cancel.
int ButtonControlId(ButtonRole role);
// The role of the sheet control `controlId`; none for a control that plays none.
std::optional<ButtonRole> ButtonRoleOf(int controlId);

// What a button state shows and enables, and the button that Enter presses. Cancel is always shown;
// the close item of the system menu follows Cancel. A state that hides Customize and Install leaves
// their enabled state as it is (a refused relaunch keeps Install disabled). Without a default button
// (only Cancel, or Install greyed), Enter presses nothing but a button that has the focus.
struct ButtonStateRow {
    bool customizeShown;
    bool installShown;
    bool customizeAndInstallEnabled;
    bool downloadShown;
    bool finishShown;
    bool cancelEnabled;
    std::optional<ButtonRole> defaultRole;
};
// The row of `state`; a value outside the enumeration shows Cancel alone.
ButtonStateRow ButtonStateRowOf(ButtonState state);

// One value per role, indexed by ButtonRole.
template <typename T>
using PerButton = std::array<T, kButtonRoleCount>;

inline std::size_t IndexOf(ButtonRole role) { return static_cast<std::size_t>(role); }

// The rectangles of the buttons once they carry captions of the measured `captionWidths` (see
// MeasureButtonText), the shield on Install when `installShield`. Each button keeps its top and
// bottom and is ButtonWidthFor its caption wide. Cancel ends where Help ended; Install keeps its
// gap to Cancel; Finish and Download share Install's right edge; Customize keeps the gap that Back
// had to Next, left of Install.
PerButton<RECT> LayOutButtonRow(const PerButton<RECT>& current, const PerButton<int>& captionWidths,
                                bool installShield);

// Shows, hides and enables the buttons and the close item as `state` says, and makes its default
// button the sheet's; Finish is captioned Continue from ButtonState::Continue on. When the control
// that had the keyboard focus is now hidden or greyed, the focus goes to the default button (else to
// Cancel), so that it stays where a person sees it.
void ApplyButtonState(const platform::ui::Window& sheet, ButtonState state);

// Gives the keyboard focus to the default button of `state`, or to Cancel where it has none that can
// be pressed.
void FocusDefaultButton(const platform::ui::Window& sheet, ButtonState state);

// Gives every button its translated caption (Finish's as `state` has it) and Install the shield when
// `installShield`, then places them (LayOutButtonRow).
void LayOutButtons(const platform::ui::Window& sheet, ButtonState state, bool installShield);

}  // namespace libminiinstaller
