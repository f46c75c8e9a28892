#pragma once
// Modules of the system, loaded from the system folder by their full path and never by a bare
// name: an installer is usually started from a downloads folder, where a web page may have left a
// DLL named like one that the program loads. Their dependencies are looked for in the system
// folder first (LOAD_WITH_ALTERED_SEARCH_PATH), which also holds on Windows XP.
// Any thread may call these.

#include <windows.h>

#include <string>

namespace platform {

// `fileName` in the system folder (GetSystemDirectoryW); a 32-bit process under WOW64 is led from
// there to its own system folder by Windows. Empty when the system folder cannot be read.
std::wstring SystemModulePath(const wchar_t* fileName);

// LoadLibraryExW(SystemModulePath(fileName), LOAD_WITH_ALTERED_SEARCH_PATH); null on failure, with
// the thread's last error set.
HMODULE LoadSystemModule(const wchar_t* fileName);

// A system module loaded once and kept for the rest of the process, so that functions found in it
// stay valid in every thread until the process ends.
class SystemModule {
public:
    // Where the module may come from besides the system folder.
    enum class Source {
        SystemFolder,
        // GDI+ lives in the side-by-side store only on Windows XP to 7: when the system folder has
        // no such file, the module is loaded by name, which the side-by-side store answers first.
        SystemFolderOrSideBySide,
    };

    // Throws libminiinstaller::CException(L"Load <fileName>", last error) when the module cannot
    // be loaded.
    explicit SystemModule(const wchar_t* fileName, Source source = Source::SystemFolder);
    SystemModule(const SystemModule&) = delete;
    SystemModule& operator=(const SystemModule&) = delete;

    HMODULE handle() const { return module_; }
    // GetProcAddress(name); throws libminiinstaller::CException(L"Find <name>", last error) when the
    // module has no such export.
    FARPROC Find(const char* name) const;

private:
    HMODULE module_;
};

// A function of a system module, typed as its declaration in the Windows headers:
// `SystemFunction<decltype(&::MsiCloseHandle)> closeHandle{msi, "MsiCloseHandle"};`. Naming the
// function only inside decltype keeps it out of the program's import table.
template <class Pointer>
class SystemFunction {
public:
    SystemFunction(const SystemModule& module, const char* name)
        : pointer_(reinterpret_cast<Pointer>(reinterpret_cast<void*>(module.Find(name)))) {}

    template <class... Arguments>
    auto operator()(Arguments... arguments) const {
        return pointer_(arguments...);
    }

private:
    Pointer pointer_;
};

}  // namespace platform
