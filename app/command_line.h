#pragma once

#include <string>
#include <vector>

namespace app {

// Splits the command line (without the program name) into arguments. Double quotes group blanks;
// backslashes are ordinary characters, so a quoted folder keeps its final backslash. An unterminated
// quoted argument is dropped.
std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine);

}  // namespace app
