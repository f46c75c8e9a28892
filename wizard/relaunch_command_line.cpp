#include "wizard/relaunch_command_line.h"

namespace libminiinstaller {

namespace {

constexpr wchar_t kRelaunchSwitch[] = L"/dl";

}  // namespace

std::wstring BuildRelaunchParameters(const std::wstring& installDir) {
    return std::wstring(kRelaunchSwitch) + L" \"" + installDir + L"\"";
}

std::wstring ReadRelaunchFolder(const std::wstring& commandLine) {
    const std::vector<std::wstring> arguments = SplitCommandLine(commandLine);
    if (arguments.size() >= 2 && arguments[0] == kRelaunchSwitch) return arguments[1];
    return std::wstring();
}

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

}  // namespace libminiinstaller
