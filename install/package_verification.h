#pragma once
// The downloaded package runs with administrator rights, so before anything of it is opened its
// Authenticode signature must hold and its signer must be the publisher this build names.

#include "platform/unique_handle.h"

#include <string>

namespace libminiinstaller {

// Opens the package for reading while letting other processes only read it (so that nobody can
// change or replace it while it is held), then checks its embedded signature and that the leaf
// signer's name is `publisher`, whole. Returns the open file, to be held until the installation
// has returned. Throws CException "Verify package: " followed by the system text of the failure,
// carrying its code: the file's open error, the verification's result, or
// TRUST_E_SUBJECT_NOT_TRUSTED for a signer of another name.
platform::UniqueFileHandle OpenVerifiedPackage(const std::wstring& path, const std::wstring& publisher);

}  // namespace libminiinstaller
