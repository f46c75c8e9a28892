#pragma once
// Installing needs administrator rights. A process without them hands the chosen folder to an
// elevated copy of the program ("runas", with BuildRelaunchParameters of relaunch_command_line.h), which
// starts on the download page.

#include "platform/unique_handle.h"

#include <optional>
#include <string>

namespace libminiinstaller {

// Starts `program` elevated through the shell adapter (the verb "runas", no owner, no error box of
// the shell's own, shown normally). Nothing when the shell could not start it, the user's refusal of the
// elevation prompt included; otherwise the started process (a null handle when the shell gave none).
std::optional<platform::UniqueKernelHandle> StartElevatedCopy(const std::wstring& program,
                                                              const std::wstring& parameters);

}  // namespace libminiinstaller
