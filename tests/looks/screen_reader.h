#pragma once
// What a screen reader learns of a page of the wizard through the accessibility interface (the
// accessible objects the system makes for the page's windows): the name, state and value of each
// control and the order in which it reads them.

#include <windows.h>

#include <string>
#include <vector>

// What a screen reader would miss or say wrongly on `page`, one readable line each: a visible
// control without its name; an edit box or a progress bar without a label written directly before
// it, or named otherwise than by that label; a progress bar whose value is not its position in per
// cent; a picture control neither named nor hidden by its accessible state (the pages draw their
// pictures as their background, so there should be none); and a page whose first object read is not
// its title. Where the system answers no name or value for a control (Wine has none for a progress
// bar), the label before it is what is checked.
std::vector<std::string> ScreenReaderMisses(HWND page);
