#pragma once
// The values the wizard works out once for the whole run: where the product goes and where its
// package comes from and is kept. User-interface thread only.

#include <string>

namespace libminiinstaller {

// The installation folder as the run stands now.
struct InstallChoice {
    std::wstring folder;
    // The folder differs from the default one as a path (letter case, a trailing separator and
    // backslash against slash do not count).
    bool changed = false;
    // The default folder came from an earlier installation's registration.
    bool registered = false;
};

// The package for this machine (64-bit or 32-bit Windows).
struct PackageSource {
    std::wstring path;     // the local file, in the run's temporary folder
    std::wstring address;  // the web address it is downloaded from
};

class IWizardValues {
public:
    virtual ~IWizardValues() = default;

    virtual InstallChoice GetInstallChoice() const = 0;
    virtual void SetInstallDir(const std::wstring& folder) = 0;
    // Made on the first call, which also makes the run's temporary folder; the same afterwards.
    // Throws when no temporary folder can be made or the product is unknown (nothing is kept then).
    virtual const PackageSource& GetPackage() = 0;
};

}  // namespace libminiinstaller
