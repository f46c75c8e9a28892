#pragma once
// The folder browser's system calls played by a test: a file system of a few entries (attributes,
// reparse tags and data by path), dialogs that answer through `choose`, and a record of every dialog
// shown.

#include "platform/folder_browser.h"

#include <windows.h>

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

class FakeFolderBrowser : public platform::IFolderBrowser {
public:
    enum class Dialog { File, Legacy };
    struct Shown {
        Dialog dialog;
        std::wstring title;
        HWND owner;
        std::wstring folder;
        UINT flags;  // the older browser's; 0 for the file dialog
    };

    bool shellHasItemFromParsingName = true;
    bool fileDialogCreated = true;
    DWORD shellMajorVersion = 6;
    std::map<std::wstring, DWORD> attributes;
    std::map<std::wstring, DWORD> reparseTags;
    std::map<std::wstring, std::vector<BYTE>> reparseData;
    // What either dialog answers, given the folder it opened at; cancels (empty) when unset.
    std::function<std::wstring(const std::wstring&)> choose;

    std::vector<Shown> shown;
    std::vector<std::wstring> reparseReads;

    bool ShellHasItemFromParsingName() override { return shellHasItemFromParsingName; }
    DWORD ShellMajorVersion() override { return shellMajorVersion; }
    std::optional<std::wstring> ShowFileDialog(const std::wstring& title, HWND owner,
                                               const std::wstring& folder) override {
        if (!fileDialogCreated) return std::nullopt;
        shown.push_back({Dialog::File, title, owner, folder, 0});
        return Answer(folder);
    }
    std::wstring ShowFolderBrowser(const std::wstring& title, HWND owner, const std::wstring& folder,
                                   UINT flags) override {
        shown.push_back({Dialog::Legacy, title, owner, folder, flags});
        return Answer(folder);
    }
    DWORD FileAttributes(const std::wstring& path) override {
        const auto found = attributes.find(path);
        return found == attributes.end() ? INVALID_FILE_ATTRIBUTES : found->second;
    }
    bool FindReparseTag(const std::wstring& path, DWORD& tag) override {
        const auto found = reparseTags.find(path);
        if (found == reparseTags.end()) return false;
        tag = found->second;
        return true;
    }
    std::vector<BYTE> ReadReparsePoint(const std::wstring& path) override {
        reparseReads.push_back(path);
        const auto found = reparseData.find(path);
        return found == reparseData.end() ? std::vector<BYTE>() : found->second;
    }

private:
    std::wstring Answer(const std::wstring& folder) const { return choose ? choose(folder) : std::wstring(); }
};
