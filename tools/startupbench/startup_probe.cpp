// Starts a program and measures the way to its first window: the time from the start of its process
// until one of its top-level windows is visible, the processor time the process had used by then,
// and the DLLs it had loaded by then. Then ends the process. Run under Wine in the program's prefix
// (inside a Wine desktop where the program should run in one); writes one result to a file, as UTF-8:
//
//   startup_probe <result file> <program> [arguments...]
//
//   first_window_ms=<ms> cpu_ms=<ms> dlls=<count>
//   <name of each DLL loaded, lower case, one a line>
//
// Exits 0 on success, 1 when no window appeared within a minute or the program could not start, 2 on
// a usage error.

#include <windows.h>
#include <tlhelp32.h>

#include <algorithm>
#include <cstdio>
#include <cwctype>
#include <string>
#include <vector>

namespace {

struct Search {
    DWORD process;
    bool found;
};

BOOL CALLBACK FindVisibleWindow(HWND window, LPARAM parameter) {
    auto* search = reinterpret_cast<Search*>(parameter);
    DWORD owner = 0;
    ::GetWindowThreadProcessId(window, &owner);
    if (owner != search->process || !::IsWindowVisible(window)) return TRUE;
    search->found = true;
    return FALSE;
}

double Milliseconds(const FILETIME& time) {
    ULARGE_INTEGER value;
    value.LowPart = time.dwLowDateTime;
    value.HighPart = time.dwHighDateTime;
    return static_cast<double>(value.QuadPart) / 10000.0;
}

std::vector<std::wstring> LoadedDlls(DWORD process) {
    std::vector<std::wstring> names;
    const HANDLE snapshot = ::CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, process);
    if (snapshot == INVALID_HANDLE_VALUE) return names;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = ::Module32FirstW(snapshot, &entry); more; more = ::Module32NextW(snapshot, &entry)) {
        std::wstring name = entry.szModule;
        std::transform(name.begin(), name.end(), name.begin(), [](wchar_t c) { return std::towlower(c); });
        if (name.size() > 4 && name.compare(name.size() - 4, 4, L".dll") == 0) names.push_back(name);
    }
    ::CloseHandle(snapshot);
    std::sort(names.begin(), names.end());
    return names;
}

std::string Utf8(const std::wstring& text) {
    const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size - 1 : 0, '\0');
    if (size > 1) ::WideCharToMultiByte(CP_UTF8, 0, text.c_str(), -1, &out[0], size, nullptr, nullptr);
    return out;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (argc < 3) {
        std::fwprintf(stderr, L"usage: startup_probe <result file> <program> [arguments...]\n");
        return 2;
    }
    std::wstring commandLine = L"\"" + std::wstring(argv[2]) + L"\"";
    for (int i = 3; i < argc; ++i) commandLine += L" \"" + std::wstring(argv[i]) + L"\"";

    LARGE_INTEGER frequency, started, now;
    ::QueryPerformanceFrequency(&frequency);
    STARTUPINFOW startup{};
    startup.cb = sizeof(startup);
    PROCESS_INFORMATION process{};
    ::QueryPerformanceCounter(&started);
    if (!::CreateProcessW(argv[2], &commandLine[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                          &process)) {
        std::fwprintf(stderr, L"startup_probe: cannot start %ls (error %lu)\n", argv[2], ::GetLastError());
        return 1;
    }
    Search search{process.dwProcessId, false};
    double elapsed = 0;
    while (elapsed < 60000) {
        ::EnumWindows(FindVisibleWindow, reinterpret_cast<LPARAM>(&search));
        ::QueryPerformanceCounter(&now);
        elapsed = static_cast<double>(now.QuadPart - started.QuadPart) * 1000.0 / frequency.QuadPart;
        if (search.found || ::WaitForSingleObject(process.hProcess, 0) == WAIT_OBJECT_0) break;
        ::Sleep(1);
    }
    FILETIME created, exited, kernel, user;
    ::GetProcessTimes(process.hProcess, &created, &exited, &kernel, &user);
    const std::vector<std::wstring> dlls = LoadedDlls(process.dwProcessId);
    ::TerminateProcess(process.hProcess, 0);
    ::WaitForSingleObject(process.hProcess, 10000);
    ::CloseHandle(process.hThread);
    ::CloseHandle(process.hProcess);
    if (!search.found) {
        std::fwprintf(stderr, L"startup_probe: %ls showed no window\n", argv[2]);
        return 1;
    }

    FILE* out = _wfopen(argv[1], L"wb");
    if (!out) return 1;
    std::fprintf(out, "first_window_ms=%.1f cpu_ms=%.1f dlls=%u\n", elapsed, Milliseconds(kernel) + Milliseconds(user),
                 static_cast<unsigned>(dlls.size()));
    for (const std::wstring& name : dlls) std::fprintf(out, "%s\n", Utf8(name).c_str());
    std::fclose(out);
    return 0;
}
