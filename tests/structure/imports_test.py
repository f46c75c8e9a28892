"""The shipped program imports only DLLs that every Windows from XP on maps as known DLLs (a DLL of
that name beside the program is never loaded in their place; comctl32 comes through the manifest),
and no function that Windows XP SP3 lacks (those are looked up at run time). Reads the import table with the toolchain's objdump; needs
no Wine."""

import os
import re
import subprocess
import unittest

EXE = os.environ["CORVANE_EXE"]
OBJDUMP = os.environ["CORVANE_OBJDUMP"]
ALLOWED_DLLS = {name.lower() + ".dll" for name in os.environ["CORVANE_ALLOWED_DLLS"].split(",")}

# Functions of the system DLLs that appeared after Windows XP SP3 and that toolchains and programs
# like ours are known to reach for. A hit means the program would not start on XP.
NEWER_THAN_XP = {
    "GetTickCount64", "InitializeCriticalSectionEx", "InitializeSRWLock", "AcquireSRWLockExclusive",
    "AcquireSRWLockShared", "ReleaseSRWLockExclusive", "ReleaseSRWLockShared", "TryAcquireSRWLockExclusive",
    "InitializeConditionVariable", "SleepConditionVariableCS", "SleepConditionVariableSRW",
    "WakeConditionVariable", "WakeAllConditionVariable", "InitOnceExecuteOnce", "InitOnceBeginInitialize",
    "FlsAlloc", "FlsFree", "FlsGetValue", "FlsSetValue", "GetSystemTimePreciseAsFileTime",
    "CreateSymbolicLinkW", "GetFinalPathNameByHandleW", "SetThreadErrorMode", "GetThreadErrorMode",
    "CompareStringEx", "LCMapStringEx", "GetLocaleInfoEx", "GetUserDefaultLocaleName", "CreateEventExW",
    "CreateMutexExW", "CreateSemaphoreExW", "GetFileInformationByHandleEx",
    "SetFileInformationByHandle", "CancelIoEx", "QueryFullProcessImageNameW", "GetProductInfo",
    "RegDeleteTreeW", "RegGetValueW", "RegSetKeyValueW", "RegCopyTreeW", "RegDeleteKeyExW",
    "SHGetKnownFolderPath", "TaskDialog", "TaskDialogIndirect", "IsWow64Process2", "GetErrorMode",
    "SetDefaultDllDirectories", "AddDllDirectory",
}


def imports(exe):
    """{dll name in lower case: [function names]} from objdump's import table."""
    text = subprocess.run([OBJDUMP, "-p", exe], check=True, capture_output=True, text=True).stdout
    table = {}
    current = None
    for line in text.splitlines():
        match = re.match(r"\s*DLL Name: (\S+)", line)
        if match:
            current = table.setdefault(match.group(1).lower(), [])
            continue
        match = re.match(r"\s+[0-9a-f]+\s+[0-9]+\s+(\S+)$", line)
        if current is not None and match:
            current.append(match.group(1))
    return table


class ImportsTest(unittest.TestCase):
    def test_only_known_dlls(self):
        table = imports(EXE)
        self.assertIn("kernel32.dll", table, "the import table was not read")
        self.assertEqual(set(), set(table) - ALLOWED_DLLS)

    def test_no_function_newer_than_xp(self):
        table = imports(EXE)
        self.assertIn("GetLastError", table.get("kernel32.dll", []), "the function names were not read")
        found = sorted(f"{dll}!{name}" for dll, names in table.items() for name in names if name in NEWER_THAN_XP)
        self.assertEqual([], found)


if __name__ == "__main__":
    unittest.main()
