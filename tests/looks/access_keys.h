#pragma once
// The access keys a person sees on a page of the wizard: a character marked by an ampersand in the
// caption of a control (a doubled ampersand stands for itself).

#include <windows.h>

#include <string>
#include <vector>

// The problems of the access keys of `page` and of the sheet's buttons around it, one readable line
// each: a key that two visible controls share (in any letter case), a text that marks more than
// one, and a control among `keyed` (ids of the page's controls) that marks none.
std::vector<std::string> AccessKeyProblems(HWND sheet, HWND page, const std::vector<int>& keyed);
