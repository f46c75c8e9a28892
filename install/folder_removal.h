#pragma once
// Removing a folder tree that another user may have planted links in. The run's temporary folder
// lives in the user's writable temporary directory and is removed by the elevated copy of the
// program: following a link planted there would make an administrator's process delete files
// anywhere.

#include <string>

namespace libminiinstaller {

// Deletes `path` and everything below it, as far as it can; failures are ignored. A reparse point
// (a junction, a symbolic link), `path` itself included, is removed as the link and never entered,
// so what it points to stays as it is.
void RemoveFolderTree(const std::wstring& path) noexcept;

}  // namespace libminiinstaller
