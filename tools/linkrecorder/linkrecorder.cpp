// Stands in for the user's browser under Wine: the prefix's "open" command of http and https
// addresses runs it (register.py), and it appends the address it was given, as one UTF-8 line, to
// the file named by the environment variable CORVANE_LINK_LOG, or to links.log beside itself. So the
// demo and the tests can show and compare the exact address a program opened.
//
//   linkrecorder <address>

#include <windows.h>

#include <cstdio>
#include <string>

namespace {

std::wstring LogPath() {
    wchar_t path[MAX_PATH] = {};
    const DWORD length = GetEnvironmentVariableW(L"CORVANE_LINK_LOG", path, MAX_PATH);
    if (length > 0 && length < MAX_PATH) return path;
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    std::wstring beside = path;
    return beside.substr(0, beside.find_last_of(L'\\') + 1) + L"links.log";
}

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    const int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 2) {
        std::fputs("usage: linkrecorder <address>\n", stderr);
        return 2;
    }
    FILE* log = _wfopen(LogPath().c_str(), L"ab");
    if (!log) return 1;
    const std::string line = ToUtf8(argv[1]) + "\n";
    std::fwrite(line.data(), 1, line.size(), log);
    std::fclose(log);
    return 0;
}
