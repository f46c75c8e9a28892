#include "support/registry_redirect.h"

#include <cwctype>

namespace testing_support {

namespace {

std::wstring WithoutTrailingBackslash(std::wstring path) {
    while (!path.empty() && path.back() == L'\\') path.pop_back();
    return path;
}

bool StartsWithIgnoringCase(const std::wstring& text, const std::wstring& prefix) {
    if (text.size() < prefix.size()) return false;
    for (std::size_t i = 0; i < prefix.size(); ++i) {
        if (std::towlower(text[i]) != std::towlower(prefix[i])) return false;
    }
    return true;
}

}  // namespace

void RegistryRedirect::Add(HKEY fromRoot, const std::wstring& fromPath, HKEY toRoot, const std::wstring& toPath) {
    redirections_.push_back({fromRoot, WithoutTrailingBackslash(fromPath), toRoot, WithoutTrailingBackslash(toPath)});
}

void RegistryRedirect::Redirect(HKEY& root, std::wstring& path, REGSAM& access) {
    accessAsked_.push_back(access);
    if (viewAs32Bit_ && !(access & (KEY_WOW64_32KEY | KEY_WOW64_64KEY))) access |= KEY_WOW64_32KEY;
    const std::wstring asked = WithoutTrailingBackslash(path);
    for (const Redirection& redirection : redirections_) {
        const std::size_t length = redirection.fromPath.size();
        // Whole key names only: "Software\A" does not take "Software\AB" with it.
        if (root != redirection.fromRoot || !StartsWithIgnoringCase(asked, redirection.fromPath)) continue;
        if (asked.size() > length && asked[length] != L'\\') continue;
        root = redirection.toRoot;
        path = redirection.toPath + asked.substr(length);
        return;
    }
}

LONG RegistryRedirect::OpenKey(HKEY root, const std::wstring& path, REGSAM access, platform::UniqueRegKey& key) {
    std::wstring redirected = path;
    Redirect(root, redirected, access);
    return real_.OpenKey(root, redirected, access, key);
}

LONG RegistryRedirect::CreateKey(HKEY root, const std::wstring& path, REGSAM access, platform::UniqueRegKey& key) {
    std::wstring redirected = path;
    Redirect(root, redirected, access);
    return real_.CreateKey(root, redirected, access, key);
}

LONG RegistryRedirect::QueryValue(HKEY key, const std::wstring& name, DWORD& type, BYTE* data, DWORD& size) {
    return real_.QueryValue(key, name, type, data, size);
}

LONG RegistryRedirect::SetValue(HKEY key, const std::wstring& name, DWORD type, const BYTE* data, DWORD size) {
    return real_.SetValue(key, name, type, data, size);
}

LONG RegistryRedirect::DeleteValue(HKEY key, const std::wstring& name) { return real_.DeleteValue(key, name); }

LONG RegistryRedirect::EnumKey(HKEY key, DWORD index, wchar_t* name, DWORD& length) {
    return real_.EnumKey(key, index, name, length);
}

}  // namespace testing_support
