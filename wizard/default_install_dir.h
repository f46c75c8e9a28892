#pragma once
// Where the product goes unless the user chooses otherwise: the folder of a previous installation
// as the product registered it, else a folder of the maker below Program Files.

#include "lib/productconfig/product_table.h"

#include <string>

namespace libminiinstaller {

struct DefaultInstallDir {
    std::wstring folder;
    // True when the folder is the one a previous installation registered.
    bool registered = false;
};

// The registered folder: the value "Installation Folder" of the product's key below
// HKEY_LOCAL_MACHINE, exactly as stored, in the 64-bit registry view or else in the 32-bit one. Otherwise the Program Files folder (on 64-bit Windows the
// 64-bit one), then "Corvane\<display name> 9\". Never fails: an unreadable registry or an unknown
// Program Files folder falls back silently (in the last resort to "\Corvane\<display name> 9\").
DefaultInstallDir FindDefaultInstallDir(productconfig::ProductCode product);

}  // namespace libminiinstaller
