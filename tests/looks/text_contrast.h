#pragma once
// Whether the static texts of a window can be read as the screen shows them: the contrast between the
// pixels of each text and the background around its letters, as WCAG measures it (the ratio of the
// two colours' relative luminances, each plus 0.05).

#include <windows.h>

#include <string>
#include <vector>

// WCAG's contrast ratio of two colours (COLORREF): 1 for equal colours, 21 for black on white.
double ContrastRatio(COLORREF one, COLORREF other);

// Every visible static text below `window` whose contrast on the screen is below `minimum`, one
// readable line each. The screen must show the window as it is (read it after CaptureWindow). A
// text's pixels are those where the control differs from its empty background (the brush its parent
// answers WM_CTLCOLORSTATIC with); its background is what lies between those pixels along each row.
// A text that leaves no pixel of its own, or none of the background between its letters (a text drawn
// on a box of its own colour), counts as unreadable.
std::vector<std::string> StaticTextContrastMisfits(HWND window, double minimum);
