#pragma once
// The elevated copy's command line: the switch that makes it start on the download page, followed by
// the installation folder the first copy chose. The first copy writes it, the elevated copy reads it,
// both here, so that the quoting of the one matches the splitting of the other.

#include <string>
#include <vector>

namespace libminiinstaller {

// The elevated copy's parameters: /dl, a blank and the folder in double quotes, unescaped (the
// receiving copy treats backslashes as plain characters, so a final backslash arrives intact; the
// folder has been checked to hold no double quote).
std::wstring BuildRelaunchParameters(const std::wstring& installDir);

// The folder handed over by BuildRelaunchParameters, from the program's command line (without the
// program's name), or empty for a normal start. Only the exact, case-sensitive switch as first of at
// least two arguments counts; further arguments are ignored.
std::wstring ReadRelaunchFolder(const std::wstring& commandLine);

// Splits the command line (without the program name) into arguments, as ReadRelaunchFolder reads
// them. Double quotes group blanks; backslashes are ordinary characters, so a quoted folder keeps its
// final backslash. An unterminated quoted argument is dropped.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

}  // namespace libminiinstaller
