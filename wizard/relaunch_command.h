#pragma once
// The elevated copy's command line: the switch that makes it start on the download page, followed by
// the installation folder the first copy chose. The first copy builds it, the elevated copy reads it.

#include <string>
#include <vector>

namespace libminiinstaller {

// The elevated copy's parameters: /dl, a blank and the folder in double quotes, unescaped (the
// receiving copy treats backslashes as plain characters, so a final backslash arrives intact; the
// folder has been checked to hold no double quote).
std::wstring BuildRelaunchParameters(const std::wstring& installDir);

// The folder handed over by BuildRelaunchParameters, from the program's arguments (without the
// program's name), or empty for a normal start. Only the exact, case-sensitive switch as first of at
// least two arguments counts; further arguments are ignored.
std::wstring GetRelaunchPath(const std::vector<std::wstring>& arguments);

}  // namespace libminiinstaller
