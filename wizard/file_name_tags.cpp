#include "wizard/file_name_tags.h"

namespace libminiinstaller {

namespace {

bool IsTagCharacter(wchar_t c) { return (c >= L'0' && c <= L'9') || c == L'.'; }

// The file name without its directory and without the extension (the part from the last dot on).
std::wstring BaseName(const std::wstring& path) {
    const size_t slash = path.find_last_of(L"\\/");
    std::wstring name = slash == std::wstring::npos ? path : path.substr(slash + 1);
    const size_t dot = name.find_last_of(L'.');
    if (dot != std::wstring::npos) name.erase(dot);
    return name;
}

}  // namespace

std::wstring FindTagRun(const std::wstring& field) {
    // A run shorter than three can never start a match, so the first match is the first maximal
    // run of length three or more, taken whole.
    size_t i = 0;
    while (i < field.size()) {
        if (!IsTagCharacter(field[i])) {
            ++i;
            continue;
        }
        size_t end = i;
        while (end < field.size() && IsTagCharacter(field[end])) ++end;
        if (end - i >= 3) return field.substr(i, end - i);
        i = end;
    }
    return std::wstring();
}

FileNameTags ReadFileNameTags(const std::wstring& path) {
    const std::wstring name = BaseName(path);
    FileNameTags tags;
    const size_t last = name.rfind(L'_');
    if (last == std::wstring::npos) return tags;
    tags.gaid = FindTagRun(name.substr(last + 1));

    const std::wstring before = name.substr(0, last);
    const size_t previous = before.rfind(L'_');
    if (previous != std::wstring::npos) tags.said = FindTagRun(before.substr(previous + 1));
    return tags;
}

}  // namespace libminiinstaller
