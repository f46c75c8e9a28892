#pragma once
// The real registry as the registry service, with some keys moved elsewhere (normally to a test's
// scratch key): a key opened or created at or below a redirected path is the key at the same place
// below the target. Installed for as long as the object lives.

#include "platform/registry.h"
#include "platform/service.h"

#include <windows.h>

#include <string>
#include <vector>

namespace testing_support {

class RegistryRedirect : public platform::IRegistry {
public:
    RegistryRedirect() = default;
    RegistryRedirect(const RegistryRedirect&) = delete;
    RegistryRedirect& operator=(const RegistryRedirect&) = delete;

    // Keys at or below `fromRoot`\`fromPath` (letter case ignored, a trailing backslash optional)
    // are taken from `toRoot`\`toPath` instead.
    void Add(HKEY fromRoot, const std::wstring& fromPath, HKEY toRoot, const std::wstring& toPath);

    // Keys opened or created without a view flag get KEY_WOW64_32KEY: the registry as the shipped
    // 32-bit program sees it, also from the 64-bit test build.
    void ViewAs32BitProgram() { viewAs32Bit_ = true; }

    // The access masks asked for, in order, by every open or create, before any change made here.
    const std::vector<REGSAM>& AccessAsked() const { return accessAsked_; }

    LONG OpenKey(HKEY root, const std::wstring& path, REGSAM access, platform::UniqueRegKey& key) override;
    LONG CreateKey(HKEY root, const std::wstring& path, REGSAM access, platform::UniqueRegKey& key) override;
    LONG QueryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size) override;
    LONG SetValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) override;
    LONG DeleteValue(HKEY key, const std::wstring& name) override;
    LONG EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD& length) override;

private:
    struct Redirection {
        HKEY fromRoot;
        std::wstring fromPath;
        HKEY toRoot;
        std::wstring toPath;
    };
    void Redirect(HKEY& root, std::wstring& path, REGSAM& access);

    platform::IRegistry& real_ = platform::RealService<platform::IRegistry>();
    std::vector<Redirection> redirections_;
    std::vector<REGSAM> accessAsked_;
    bool viewAs32Bit_ = false;
    platform::ReplaceServiceForTesting<platform::IRegistry> installed_{*this};
};

}  // namespace testing_support
