#pragma once
// The sample product's installations that the installation tests make, and their removal.

#include "platform/msi.h"
#include "test_packages.h"

inline bool IsInstalled(const wchar_t* productCode) {
    return platform::QueryMsiProductState(productCode) == INSTALLSTATE_DEFAULT;
}

// Removes, quietly, every version of the sample product that is installed.
inline void RemoveSampleProducts() {
    platform::SetMsiInternalUi(INSTALLUILEVEL_NONE);
    for (const wchar_t* code : {kV1ForceRemoveProductCode, kV1KeepProductCode, kV2ProductCode, kV2DialogProductCode,
                                kV2FailsProductCode}) {
        if (IsInstalled(code)) platform::ConfigureMsiProduct(code, INSTALLLEVEL_DEFAULT, INSTALLSTATE_ABSENT, L"");
    }
}
