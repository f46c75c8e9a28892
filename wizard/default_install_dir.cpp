#include "wizard/default_install_dir.h"

#include "lib/productconfig/registry_reading.h"
#include "lib/productconfig/system_probes.h"
#include "platform/registry.h"
#include "platform/service.h"
#include "platform/shell.h"

#include <shlobj.h>

namespace libminiinstaller {

namespace {

constexpr wchar_t kInstallFolderValue[] = L"Installation Folder";
constexpr wchar_t kWindowsVersionKey[] = L"SOFTWARE\\Microsoft\\Windows\\CurrentVersion";
constexpr wchar_t kProgramFilesValue[] = L"ProgramFilesDir";

std::wstring ReadMachineText(const std::wstring& keyPath, REGSAM access, const wchar_t* valueName) {
    platform::UniqueRegKey key;
    if (platform::Service<platform::IRegistry>().OpenKey(HKEY_LOCAL_MACHINE, keyPath, access, key) != ERROR_SUCCESS) {
        return std::wstring();
    }
    return corvaneutils::storage::ReadRegistryText(key.get(), valueName, std::wstring());
}

std::wstring ProgramFilesFolder() {
    // A 32-bit process on 64-bit Windows would otherwise see the 32-bit Program Files folder.
    if (productconfig::IsWow64()) {
        return ReadMachineText(kWindowsVersionKey, KEY_READ | KEY_WOW64_64KEY,
                               kProgramFilesValue);
    }
    std::wstring path;
    if (!platform::Service<platform::IShell>().GetSpecialFolderPath(nullptr, CSIDL_PROGRAM_FILES, TRUE, path)) {
        return std::wstring();
    }
    return path;
}

}  // namespace

DefaultInstallDir FindDefaultInstallDir(productconfig::ProductCode product) {
    DefaultInstallDir result;
    result.folder = ReadMachineText(
        productconfig::GetProductRegistryKey(product, productconfig::kProductVersionText), KEY_READ,
        kInstallFolderValue);
    if (!result.folder.empty()) {
        result.registered = true;
        return result;
    }

    std::wstring folder = ProgramFilesFolder();
    if (folder.empty() || (folder.back() != L'\\' && folder.back() != L'/')) folder += L'\\';
    folder += L"Corvane\\";
    folder += productconfig::GetProductRow(product).displayName;
    folder += L' ';
    folder += productconfig::kProductVersionText;
    folder += L'\\';
    result.folder = folder;
    return result;
}

}  // namespace libminiinstaller
