#pragma once
// Installing needs administrator rights. A process without them hands the chosen folder to an
// elevated copy of the program ("runas", with BuildRelaunchParameters), which starts on the download
// page.

#include <string>

namespace libminiinstaller {

// Starts `program` elevated (ShellExecuteExW with the verb "runas", no owner, no error box of the
// shell's own, shown normally). False when the shell could not start it, the user's refusal of the
// elevation prompt included.
bool StartElevatedCopy(const std::wstring& program, const std::wstring& parameters);

}  // namespace libminiinstaller
