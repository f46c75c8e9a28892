#pragma once
// A registry key of a test's own, below "Software\CorvaneTests", removed with everything in it when
// the test ends. Values of any type and size can be planted in it. It is written to the real
// registry, also while a test has replaced the registry service.

#include "platform/registry.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

// The registry itself, whatever a test has put in place of the registry service.
platform::IRegistry& RealRegistry();

class ScratchKey {
public:
    // `view` is 0 (the process's default view), KEY_WOW64_32KEY or KEY_WOW64_64KEY.
    ScratchKey(HKEY root, const std::wstring& name, REGSAM view = 0);
    ~ScratchKey();
    ScratchKey(const ScratchKey&) = delete;
    ScratchKey& operator=(const ScratchKey&) = delete;

    HKEY Root() const { return root_; }
    // Below the root, without trailing backslash.
    const std::wstring& Path() const { return path_; }

    // Writes the value into the subkey `subPath` ("" for the key itself), creating it.
    void SetRaw(const std::wstring& subPath, const std::wstring& name, DWORD type, const void* data,
                std::size_t size) const;
    void SetDword(const std::wstring& subPath, const std::wstring& name, DWORD value) const;
    // REG_SZ (or `type`) with the characters and one terminating zero.
    void SetText(const std::wstring& subPath, const std::wstring& name, const std::wstring& value,
                 DWORD type = REG_SZ) const;
    void CreateSubkey(const std::wstring& subPath) const;

private:
    HKEY root_;
    std::wstring leaf_;
    std::wstring path_;
    REGSAM view_;
};

// A folder of the test's own below the temporary folder, removed when the test ends.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::wstring& name);
    ~ScratchFolder();
    const std::wstring& Path() const { return path_; }
    void CreateFile(const std::wstring& relativePath) const;

private:
    std::wstring path_;
};

// The folder of the running test program.
std::wstring TestProgramFolder();

}  // namespace testing_support
