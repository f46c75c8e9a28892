#pragma once
// The sample product's installations that the installation tests make, and their removal, through
// Wine's real msi.dll whatever fake a test has put in place.

#include "platform/msi.h"
#include "test_packages.h"

inline bool IsInstalled(const wchar_t* productCode) {
    return platform::RealService<platform::IMsi>().QueryProductState(productCode) == INSTALLSTATE_DEFAULT;
}

// Removes, quietly, every version of the sample product that is installed.
inline void RemoveSampleProducts() {
    platform::IMsi& msi = platform::RealService<platform::IMsi>();
    msi.SetInternalUi(INSTALLUILEVEL_NONE);
    for (const wchar_t* code : {kV1ForceRemoveProductCode, kV1KeepProductCode, kV2ProductCode, kV2DialogProductCode,
                                kV2FailsProductCode, kV2RebootProductCode}) {
        if (IsInstalled(code)) msi.ConfigureProduct(code, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT, L"");
    }
}
