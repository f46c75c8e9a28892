#pragma once
// The question the wizard asks before it cancels the run. User-interface thread only.

#include "wizard/wizard_looks.h"

#include <windows.h>

namespace libminiinstaller {

// Asks whether to cancel the installation of the looks' product (translated, Yes and No, under the
// wizard's caption), modal to `sheet`. True for Yes.
bool AskToCancel(HWND sheet, const IWizardLooks& looks);

}  // namespace libminiinstaller
