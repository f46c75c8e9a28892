#pragma once
// Whether the texts of a window fit their controls, measured as the controls draw them: each static
// text with its own font and drawing flags at its own width, each push button's caption with its
// font against the button's width.

#include <windows.h>

#include <string>
#include <vector>

// Every visible static text below `window` (its descendants) that does not fit: a one-line control
// whose text is wider than it, or a taller control whose text, wrapped at its width, needs more
// lines than it holds (or has a word wider than it). One readable line per misfit.
std::vector<std::string> StaticTextMisfits(HWND window);

// Every visible push button among `buttons` whose caption, with room of one average character width
// around it, is wider than the button.
std::vector<std::string> ButtonCaptionMisfits(const std::vector<HWND>& buttons);
