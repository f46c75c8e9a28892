#pragma once
// The file a download writes.

#include "platform/unique_handle.h"

#include <string>

namespace libminiinstaller {

// Creates the file at `path`, or empties the one there, for writing. Others may read it while it is
// written (the wholeness check does, through a handle of its own); nobody else may write it. A null
// handle when it cannot be created, with the system's error code as the thread's last error.
platform::UniqueFileHandle CreateDownloadFile(const std::wstring& path);

}  // namespace libminiinstaller
