#include "app/command_line.h"

namespace app {

std::vector<std::wstring> SplitCommandLine(const std::wstring& commandLine) {
    std::vector<std::wstring> arguments;
    std::wstring current;
    bool quoted = false;
    for (const wchar_t c : commandLine) {
        if (quoted) {
            if (c == L'"') {
                arguments.push_back(current);  // even when empty: "" is an argument
                current.clear();
                quoted = false;
            } else {
                current += c;
            }
        } else if (c == L'"') {
            if (current.empty()) {
                quoted = true;
            } else {
                current += L' ';
            }
        } else if (c > 32) {
            current += c;
        } else if (!current.empty()) {
            arguments.push_back(current);
            current.clear();
        }
    }
    if (!quoted && !current.empty()) arguments.push_back(current);
    return arguments;
}

}  // namespace app
