/* A DLL such as a web page could leave in a downloads folder under the name of a system DLL. When
   it is loaded it leaves a marker file named like itself in the folder that CORVANE_PLANTED_MARKERS
   names (C:\planted-markers without it), holding the path of the program that loaded it, then
   refuses to load. */
#include <windows.h>

static void LeaveMarker(HINSTANCE self) {
    wchar_t path[MAX_PATH];
    wchar_t marker[2 * MAX_PATH];
    const DWORD length = GetModuleFileNameW(self, path, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return;
    const wchar_t* name = path + length;
    while (name > path && name[-1] != L'\\' && name[-1] != L'/') --name;

    DWORD folder = GetEnvironmentVariableW(L"CORVANE_PLANTED_MARKERS", marker, MAX_PATH);
    if (folder == 0 || folder >= MAX_PATH) {
        lstrcpyW(marker, L"C:\\planted-markers");
        CreateDirectoryW(marker, NULL);
    }
    lstrcatW(marker, L"\\");
    lstrcatW(marker, name);
    HANDLE file = CreateFileW(marker, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL);
    if (file == INVALID_HANDLE_VALUE) return;
    wchar_t program[MAX_PATH];
    const DWORD programLength = GetModuleFileNameW(NULL, program, MAX_PATH);
    DWORD written = 0;
    WriteFile(file, program, programLength * sizeof(wchar_t), &written, NULL);
    CloseHandle(file);
}

BOOL WINAPI DllMain(HINSTANCE self, DWORD reason, LPVOID reserved) {
    (void)reserved;
    if (reason != DLL_PROCESS_ATTACH) return TRUE;
    LeaveMarker(self);
    return FALSE;
}
