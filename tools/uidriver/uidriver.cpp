// Does with the windows of a program under Wine what a person does: find a window by its title,
// read its controls, press a button, close it with Alt+F4. Run under Wine in the same prefix as the
// program; prints one result per line as UTF-8 and exits 0 on success, 1 when the window or control
// is not found in time (or a press is not handled in time), 2 on a usage error.
//
//   uidriver windows                          visible top-level windows: handle, process, class,
//                                             title, enabled (1 or 0)
//   uidriver wait <title> [ms]                waits until a visible window has the title
//   uidriver gone <title> [ms]                waits until no visible window has the title
//   uidriver controls <title>                 its controls: id, class, visible, enabled, text
//   uidriver click <title> <id|text> [ms] [n] presses the button with that id or text (n times at
//                                             once, as quick presses before the first is handled)
//   uidriver invoke <title> <id|text>         presses the button as accessibility and automation
//                                             tools do: BM_CLICK sent, not posted, so that the
//                                             program handles it inside whatever wait it is in;
//                                             returns once the press is handled
//   uidriver settext <title> <id> <text>      sets the text of a control (as typing would)
//   uidriver close <title>                    Alt+F4 on the window
//   uidriver type <title> <id> <text>         replaces the control's text key by key (WM_CHAR)
//   uidriver key <title> <id|0> <vk>          presses a virtual key on a control (0: the focus)
//   uidriver rect <title> [id]                the window's (or control's) screen rectangle
//   uidriver client <title>                   the window's client area: width, height
//   uidriver style <title> <id>               the control's window style, hexadecimal
//   uidriver focus <title>                    the id of the control that has the keyboard focus
//   uidriver kill <title>                     ends the process that owns the window
//   uidriver processes <name>                 the ids of the processes of the program with that
//                                             file name
//   uidriver killexe <name>                   ends every process of the program with that file
//                                             name (such as a run whose windows are hidden)
//   uidriver named <stem>                     the processes whose program file name begins with
//                                             <stem>: id and file name
//   uidriver killnamed <stem>                 ends them; prints them
//   uidriver mutex <name>                     1 when a mutex of that name exists, else 0
//   uidriver desktop                          with --desktop: "none" when the desktop does not
//                                             exist, "ok" when its window answers, or "ended <id>"
//                                             when it did not and its process was ended (the next
//                                             program in it makes it anew)
//   uidriver progress <title> <id>            a progress bar's position and the top of its range
//   uidriver closeall <title>                 clicks the close box of every enabled window of the
//                                             window's process; prints their titles
//   uidriver minimize <title>                 minimises the window
//   uidriver shown <title>                    whether the window is minimised and whether it is the
//                                             foreground window (1 or 0 each)
//
// "--desktop NAME" before the command works inside the Wine desktop of that name
// (wine explorer /desktop=NAME,...), where the program under test runs.

#include <windows.h>
#include <commctrl.h>
#include <tlhelp32.h>

#include <cstdio>
#include <cwchar>
#include <string>
#include <vector>

namespace {

std::string ToUtf8(const std::wstring& text) {
    if (text.empty()) return std::string();
    int size = WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr, nullptr);
    std::string result(static_cast<size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), result.data(), size, nullptr, nullptr);
    return result;
}

// Control texts may hold line breaks; they are printed escaped so that one control stays one line.
std::string Escape(const std::wstring& text) {
    std::wstring escaped;
    for (wchar_t c : text) {
        if (c == L'\n') escaped += L"\\n";
        else if (c == L'\r') escaped += L"\\r";
        else if (c == L'\t') escaped += L"\\t";
        else if (c == L'\\') escaped += L"\\\\";
        else escaped += c;
    }
    return ToUtf8(escaped);
}

// Asks the window for its text without waiting on a program that does not answer: the windows of
// every process in the prefix are visited, and some of them may be busy or hung.
std::wstring WindowText(HWND window) {
    DWORD_PTR length = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, 2000, &length)) return std::wstring();
    std::wstring text(static_cast<size_t>(length) + 1, L'\0');
    DWORD_PTR copied = 0;
    if (!SendMessageTimeoutW(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()),
                             SMTO_ABORTIFHUNG, 2000, &copied)) {
        return std::wstring();
    }
    text.resize(static_cast<size_t>(copied));
    return text;
}

std::wstring ClassName(HWND window) {
    wchar_t name[256] = {};
    GetClassNameW(window, name, 256);
    return name;
}

BOOL CALLBACK CollectVisible(HWND window, LPARAM context) {
    if (IsWindowVisible(window)) reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

BOOL CALLBACK CollectAll(HWND window, LPARAM context) {
    reinterpret_cast<std::vector<HWND>*>(context)->push_back(window);
    return TRUE;
}

std::vector<HWND> TopLevelWindows() {
    std::vector<HWND> windows;
    EnumWindows(CollectVisible, reinterpret_cast<LPARAM>(&windows));
    return windows;
}

HWND FindByTitle(const std::wstring& title) {
    for (HWND window : TopLevelWindows()) {
        if (WindowText(window) == title) return window;
    }
    return nullptr;
}

HWND WaitForTitle(const std::wstring& title, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HWND window = FindByTitle(title)) return window;
        if (GetTickCount() - start >= timeoutMs) return nullptr;
        Sleep(100);
    }
}

std::vector<HWND> Controls(HWND parent) {
    std::vector<HWND> controls;
    EnumChildWindows(parent, CollectAll, reinterpret_cast<LPARAM>(&controls));
    return controls;
}

// A control by numeric id, or else by its text (ampersands of mnemonics ignored). Several pages of a
// property sheet may hold controls with the same id or text: a visible one is taken before a hidden one.
HWND FindControl(HWND parent, const std::wstring& key) {
    wchar_t* end = nullptr;
    const long id = std::wcstol(key.c_str(), &end, 10);
    const bool numeric = !key.empty() && end && *end == L'\0';
    HWND hiddenMatch = nullptr;
    for (HWND control : Controls(parent)) {
        bool match = false;
        if (numeric) {
            match = GetDlgCtrlID(control) == id;
        } else {
            std::wstring text = WindowText(control);
            std::wstring plain;
            for (wchar_t c : text) {
                if (c != L'&') plain += c;
            }
            match = text == key || plain == key;
        }
        if (!match) continue;
        if (IsWindowVisible(control)) return control;
        if (!hiddenMatch) hiddenMatch = control;
    }
    return hiddenMatch;
}

DWORD Timeout(int argc, wchar_t** argv, int index) {
    return argc > index ? static_cast<DWORD>(std::wcstoul(argv[index], nullptr, 10)) : 10000;
}

int Usage() {
    std::fputs("usage: uidriver [--desktop NAME] windows|wait|gone|controls|click|invoke|settext|type|key|rect|client|style|focus|kill|processes|killexe|named|killnamed|mutex|desktop|close|progress|closeall|minimize|shown ...\n", stderr);
    return 2;
}

int NotFound(const char* what) {
    std::fprintf(stderr, "uidriver: %s not found\n", what);
    return 1;
}

// Puts this thread on the named desktop, so that window lookups see its windows. The desktop comes
// into being with the first program started in it, which may take a while on a busy machine.
bool EnterDesktop(const wchar_t* name, DWORD timeoutMs) {
    const DWORD start = GetTickCount();
    for (;;) {
        if (HDESK desktop = OpenDesktopW(name, 0, FALSE, GENERIC_ALL)) return SetThreadDesktop(desktop) != FALSE;
        if (GetTickCount() - start >= timeoutMs) return false;
        Sleep(200);
    }
}

struct Process {
    DWORD id;
    std::wstring name;
};

// The running processes whose program file is named `exeName`, or whose name begins with it when
// `prefix` (letter case ignored).
std::vector<Process> ProcessesNamed(const std::wstring& exeName, bool prefix) {
    std::vector<Process> found;
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPPROCESS, 0);
    if (snapshot == INVALID_HANDLE_VALUE) return found;
    PROCESSENTRY32W entry{};
    entry.dwSize = sizeof(entry);
    for (BOOL more = Process32FirstW(snapshot, &entry); more; more = Process32NextW(snapshot, &entry)) {
        const bool match = prefix ? _wcsnicmp(entry.szExeFile, exeName.c_str(), exeName.size()) == 0
                                  : _wcsicmp(entry.szExeFile, exeName.c_str()) == 0;
        if (match) found.push_back({entry.th32ProcessID, entry.szExeFile});
    }
    CloseHandle(snapshot);
    return found;
}

// Ends the process and waits (at most 10 s) until it has ended; false when it cannot be opened.
bool EndProcess(DWORD pid) {
    HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, pid);
    if (!process) return false;
    TerminateProcess(process, 1);
    WaitForSingleObject(process, 10000);
    CloseHandle(process);
    return true;
}

// Whether the desktop this thread is on answers: its window belongs to the desktop's own process
// (Wine's explorer), and every window shown on the desktop waits on it. One that does not answer
// within seconds (its process hangs, or stopped in a crash) has its process ended.
int CheckDesktop() {
    const HWND desktop = GetDesktopWindow();
    DWORD_PTR result = 0;
    if (SendMessageTimeoutW(desktop, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result)) {
        std::puts("ok");
        return 0;
    }
    DWORD pid = 0;
    GetWindowThreadProcessId(desktop, &pid);
    EndProcess(pid);
    std::printf("ended %lu\n", pid);
    return 0;
}

HWND FocusOf(HWND window) {
    GUITHREADINFO info{};
    info.cbSize = sizeof(info);
    if (!GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info)) return nullptr;
    return info.hwndFocus;
}

void PrintRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    std::printf("%ld\t%ld\t%ld\t%ld\n", rect.left, rect.top, rect.right, rect.bottom);
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const wchar_t* desktop = nullptr;
    if (argc >= 3 && std::wstring(argv[1]) == L"--desktop") {
        desktop = argv[2];
        argv += 2;
        argc -= 2;
    }
    if (argc < 2) return Usage();
    const std::wstring command = argv[1];
    // Processes and named objects are no desktop's.
    const bool anyDesktop = command == L"killexe" || command == L"processes" || command == L"named" ||
                            command == L"killnamed" || command == L"mutex";
    // The desktop is waited for as long as the window would be (a wait given its own time).
    const bool mayBeMissing = command == L"gone" || command == L"desktop";
    const DWORD desktopWait = mayBeMissing ? 0 : command == L"wait" ? Timeout(argc, argv, 3) : 30000;
    if (desktop && !anyDesktop && !EnterDesktop(desktop, desktopWait)) {
        // A desktop that is gone holds no window any more.
        if (command == L"desktop") {
            std::puts("none");
            return 0;
        }
        return command == L"gone" ? 0 : NotFound("desktop");
    }
    if (command == L"desktop") return desktop ? CheckDesktop() : Usage();

    if (command == L"windows") {
        for (HWND window : TopLevelWindows()) {
            DWORD pid = 0;
            GetWindowThreadProcessId(window, &pid);
            std::printf("%p\t%lu\t%s\t%s\t%d\n", static_cast<void*>(window), pid, Escape(ClassName(window)).c_str(),
                        Escape(WindowText(window)).c_str(), IsWindowEnabled(window) ? 1 : 0);
        }
        return 0;
    }
    if (argc < 3) return Usage();
    const std::wstring title = argv[2];

    if (command == L"processes" || command == L"killexe") {
        for (const Process& process : ProcessesNamed(title, false)) {
            if (command == L"killexe") EndProcess(process.id);
            std::printf("%lu\n", process.id);
        }
        return 0;
    }
    if (command == L"named" || command == L"killnamed") {
        for (const Process& process : ProcessesNamed(title, true)) {
            if (command == L"killnamed") EndProcess(process.id);
            std::printf("%lu\t%s\n", process.id, Escape(process.name).c_str());
        }
        return 0;
    }
    if (command == L"mutex") {
        HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, title.c_str());
        std::printf("%d\n", mutex ? 1 : 0);
        if (mutex) CloseHandle(mutex);
        return 0;
    }
    if (command == L"wait") {
        return WaitForTitle(title, Timeout(argc, argv, 3)) ? 0 : NotFound("window");
    }
    if (command == L"gone") {
        const DWORD start = GetTickCount();
        while (FindByTitle(title)) {
            if (GetTickCount() - start >= Timeout(argc, argv, 3)) return NotFound("window still there; gone");
            Sleep(100);
        }
        return 0;
    }

    HWND window = WaitForTitle(title, command == L"click" ? Timeout(argc, argv, 4) : 10000);
    if (!window) return NotFound("window");

    if (command == L"controls") {
        for (HWND control : Controls(window)) {
            std::printf("%d\t%s\t%d\t%d\t%s\n", GetDlgCtrlID(control), Escape(ClassName(control)).c_str(),
                        IsWindowVisible(control) ? 1 : 0, IsWindowEnabled(control) ? 1 : 0,
                        Escape(WindowText(control)).c_str());
        }
        return 0;
    }
    if (command == L"click" && argc >= 4) {
        HWND button = FindControl(window, argv[3]);
        if (!button) return NotFound("button");
        // Posted, not sent: the press may open a modal loop that would block this call.
        const long times = argc >= 6 ? std::wcstol(argv[5], nullptr, 10) : 1;
        for (long i = 0; i < times; ++i) PostMessageW(button, BM_CLICK, 0, 0);
        return 0;
    }
    if (command == L"invoke" && argc >= 4) {
        HWND button = FindControl(window, argv[3]);
        if (!button) return NotFound("button");
        // The press waits for its handling, which may open a box: the driver gives up after a while
        // rather than waiting with it.
        constexpr UINT kPressTimeoutMs = 30000;
        DWORD_PTR result = 0;
        if (!SendMessageTimeoutW(button, BM_CLICK, 0, 0, SMTO_NORMAL, kPressTimeoutMs, &result)) {
            const DWORD error = GetLastError();
            if (error == ERROR_TIMEOUT) {
                std::fprintf(stderr, "uidriver: the press was not handled within %u ms\n", kPressTimeoutMs);
            } else {
                std::fprintf(stderr, "uidriver: the press failed (error %lu)\n", static_cast<unsigned long>(error));
            }
            return 1;
        }
        return 0;
    }
    if (command == L"settext" && argc >= 5) {
        HWND control = FindControl(window, argv[3]);
        if (!control) return NotFound("control");
        DWORD_PTR result = 0;
        SendMessageTimeoutW(control, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(argv[4]), SMTO_ABORTIFHUNG, 5000, &result);
        return 0;
    }
    if (command == L"type" && argc >= 5) {
        HWND control = FindControl(window, argv[3]);
        if (!control) return NotFound("control");
        DWORD_PTR result = 0;
        // Select all and delete it with Backspace, then type the new text.
        SendMessageTimeoutW(control, EM_SETSEL, 0, -1, SMTO_ABORTIFHUNG, 5000, &result);
        PostMessageW(control, WM_CHAR, L'\b', 1);
        for (const wchar_t* c = argv[4]; *c; ++c) PostMessageW(control, WM_CHAR, *c, 1);
        // Waits until the program has taken every character.
        SendMessageTimeoutW(control, WM_NULL, 0, 0, SMTO_ABORTIFHUNG, 5000, &result);
        return 0;
    }
    if (command == L"key" && argc >= 5) {
        HWND target = std::wstring(argv[3]) == L"0" ? FocusOf(window) : FindControl(window, argv[3]);
        if (!target) return NotFound("control");
        const WPARAM key = static_cast<WPARAM>(std::wcstoul(argv[4], nullptr, 0));
        PostMessageW(target, WM_KEYDOWN, key, 1);
        PostMessageW(target, WM_KEYUP, key, 0xC0000001);
        return 0;
    }
    if (command == L"rect") {
        HWND target = argc >= 4 ? FindControl(window, argv[3]) : window;
        if (!target) return NotFound("control");
        PrintRect(target);
        return 0;
    }
    if (command == L"client") {
        RECT client{};
        GetClientRect(window, &client);
        std::printf("%ld\t%ld\n", client.right, client.bottom);
        return 0;
    }
    if (command == L"style" && argc >= 4) {
        HWND control = FindControl(window, argv[3]);
        if (!control) return NotFound("control");
        std::printf("%08lX\n", static_cast<unsigned long>(GetWindowLongPtrW(control, GWL_STYLE)));
        return 0;
    }
    if (command == L"focus") {
        HWND focus = FocusOf(window);
        std::printf("%d\n", focus ? GetDlgCtrlID(focus) : 0);
        return 0;
    }
    if (command == L"kill") {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        return EndProcess(pid) ? 0 : NotFound("process");
    }
    if (command == L"progress" && argc >= 4) {
        HWND bar = FindControl(window, argv[3]);
        if (!bar) return NotFound("control");
        DWORD_PTR position = 0;
        DWORD_PTR top = 0;
        SendMessageTimeoutW(bar, PBM_GETPOS, 0, 0, SMTO_ABORTIFHUNG, 5000, &position);
        SendMessageTimeoutW(bar, PBM_GETRANGE, FALSE, 0, SMTO_ABORTIFHUNG, 5000, &top);
        std::printf("%lu\t%lu\n", static_cast<unsigned long>(position), static_cast<unsigned long>(top));
        return 0;
    }
    if (command == L"closeall") {
        DWORD pid = 0;
        GetWindowThreadProcessId(window, &pid);
        // The windows that take a click are all chosen before the first is clicked: a box that
        // closes at once enables its owner again, which was not there to be clicked when the close
        // boxes were pressed together.
        std::vector<HWND> enabled;
        for (HWND other : TopLevelWindows()) {
            DWORD otherPid = 0;
            GetWindowThreadProcessId(other, &otherPid);
            // A disabled window takes no click. (Whether its Close item is greyed cannot be read from
            // another process under Wine: the window's own handling decides, as it must anyway.)
            if (otherPid == pid && IsWindowEnabled(other)) enabled.push_back(other);
        }
        for (HWND other : enabled) {
            std::printf("%s\n", Escape(WindowText(other)).c_str());
            // What the close box does: the system command, posted as a click would be.
            PostMessageW(other, WM_SYSCOMMAND, SC_CLOSE, 0);
        }
        return 0;
    }
    if (command == L"minimize") {
        ShowWindowAsync(window, SW_MINIMIZE);
        return 0;
    }
    if (command == L"shown") {
        std::printf("%d\t%d\n", IsIconic(window) ? 1 : 0, GetForegroundWindow() == window ? 1 : 0);
        return 0;
    }
    if (command == L"close") {
        // Alt+F4 as the keyboard delivers it: a system key press with the context (Alt) bit set.
        PostMessageW(window, WM_SYSKEYDOWN, VK_F4, 0x20000000 | 1);
        PostMessageW(window, WM_SYSKEYUP, VK_F4, 0xE0000000 | 1);
        return 0;
    }
    return Usage();
}
