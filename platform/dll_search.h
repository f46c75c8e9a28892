#pragma once
// Where this process looks for DLLs that are loaded by bare name, by us or by the system's own
// libraries on our behalf. Main thread, before anything else runs.

namespace platform {

// Limits the search to the system folder: SetDefaultDllDirectories(LOAD_LIBRARY_SEARCH_SYSTEM32)
// where the system has it (Windows 8, and Vista and 7 with update KB2533623). Elsewhere, and when
// it fails, SetDllDirectoryW(L"") takes at least the current folder out of the search; there the
// program's folder stays in it, which is why the program loads its own modules by full path.
// Both are looked up at run time: Windows XP lacks the first and has the second only from SP1.
void RestrictDllSearchToSystemFolder();

}  // namespace platform
