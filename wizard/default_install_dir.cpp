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
    // The product's package registers its folder in the registry view of its own bitness: a 64-bit
    // package on 64-bit Windows in the 64-bit view, which a 32-bit program does not see unless it
    // asks for it; a 32-bit package in the 32-bit view. Both views are asked, the 64-bit one first
    // (on 32-bit Windows the flags are ignored and both name the one registry).
    const std::wstring productKey = productconfig::GetProductRegistryKey(product, productconfig::kProductVersionText);
    for (const REGSAM view : {KEY_WOW64_64KEY, KEY_WOW64_32KEY}) {
        result.folder = ReadMachineText(productKey, KEY_READ | view, kInstallFolderValue);
        if (!result.folder.empty()) {
            result.registered = true;
            return result;
        }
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
