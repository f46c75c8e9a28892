#pragma once
// What a screen reader learns of a page of the wizard through the accessibility interface (the
// accessible objects the system makes for the page's windows): the name, role and value of each
// control and the order in which it reads them.

#include <windows.h>

#include <string>
#include <vector>

// One accessible object as a screen reader reads it.
struct AccessibleControl {
    HWND window = nullptr;
    std::wstring name;
    long role = 0;
    long state = 0;
    std::wstring value;
};

// The accessible object of a control (its client area); false when the system gives none.
bool ReadAccessible(HWND control, AccessibleControl& read);

// The windows of the page's accessible children, in the order a screen reader reads them.
std::vector<HWND> AccessibleChildWindows(HWND page);

// What a screen reader would miss or say wrongly on `page`, one readable line each: a visible
// control without name (the picture control may do without one when it is hidden from screen
// readers), an edit box that is not named by the label before it, a progress bar whose name is not
// its label's or whose value is not its position in per cent, and a page whose first object read is
// not its title.
std::vector<std::string> ScreenReaderMisses(HWND page);
