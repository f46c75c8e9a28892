#pragma once
// The two tracking tags that a download site writes into the installer's file name
// ("..._<said>_<gaid>.exe"): each is the first run of three or more digits or dots in its field.

#include <string>

namespace libminiinstaller {

struct FileNameTags {
    std::wstring said;
    std::wstring gaid;
};

// The tags of the program file `path` (a full path or a bare name; the directory and the extension
// are ignored). The field after the last underscore gives `gaid`, the field before it (after the
// underscore before that) gives `said`. A field without a run of three gives an empty tag, and so
// does a name with too few underscores.
FileNameTags ReadFileNameTags(const std::wstring& path);

// The first run of three or more characters that are digits or dots in `field`, the whole run;
// empty when there is none.
std::wstring FindTagRun(const std::wstring& field);

}  // namespace libminiinstaller
