#include "wizard/relaunch_command.h"

namespace libminiinstaller {

namespace {

constexpr wchar_t kRelaunchSwitch[] = L"/dl";

}  // namespace

std::wstring BuildRelaunchParameters(const std::wstring& installDir) {
    return std::wstring(kRelaunchSwitch) + L" \"" + installDir + L"\"";
}

std::wstring GetRelaunchPath(const std::vector<std::wstring>& arguments) {
    if (arguments.size() >= 2 && arguments[0] == kRelaunchSwitch) return arguments[1];
    return std::wstring();
}

}  // namespace libminiinstaller
