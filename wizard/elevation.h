#pragma once
// Installing needs administrator rights. A process without them hands the chosen folder to an
// elevated copy of the program ("runas"), which starts on the download page.

#include "platform/unique_handle.h"

#include <optional>
#include <string>

namespace libminiinstaller {

// The command-line switch that tells the elevated copy to start on the download page; the folder
// follows it in double quotes.
inline constexpr wchar_t kRelaunchSwitch[] = L"/dl";

// The elevated copy's parameters: /dl, a blank and the folder in double quotes, unescaped (the
// receiving copy treats backslashes as plain characters, so a final backslash arrives intact; the
// folder has been checked to hold no double quote).
std::wstring BuildRelaunchParameters(const std::wstring& installDir);

// Starts `program` elevated (ShellExecuteExW with the verb "runas", no owner, no error box of the
// shell's own, shown normally). Nothing when the shell could not start it, the user's refusal of the
// elevation prompt included; otherwise the started process (a null handle when the shell gave none).
std::optional<platform::UniqueKernelHandle> StartElevatedCopy(const std::wstring& program,
                                                              const std::wstring& parameters);

}  // namespace libminiinstaller
