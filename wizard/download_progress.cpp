#include "wizard/download_progress.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"

#include <cwchar>

namespace libminiinstaller {

int ProgressBarPosition(std::int32_t downloaded, std::int32_t total) {
    if (total <= 0 || downloaded <= 0) return 0;
    if (downloaded >= total) return kProgressBarRange;
    const double ratio = static_cast<double>(downloaded) / static_cast<double>(total);
    return static_cast<int>(ratio * kProgressBarRange + 0.5);
}

std::wstring FormatMegabytes(std::int32_t bytes) {
    const float megabytes = static_cast<float>(bytes) * (1.0f / 1048576.0f);
    // Fixed, one decimal, at least four characters padded with blanks on the left: what "%|4.1f|"
    // means to Boost.Format. The C library formats it; Boost.Format would format through the C++
    // streams, whose locale machinery adds about 650 KB to the program.
    wchar_t text[32] = {};
    std::swprintf(text, sizeof(text) / sizeof(text[0]), L"%4.1f", static_cast<double>(megabytes));
    return text;
}

std::wstring FormatProgressText(std::int32_t downloaded, std::int32_t total) {
    std::wstring text = libi18nlite::Translate(L"{DOWNLOADED} / {TOTAL} Mb");
    text = libi18nlite::ReplaceAll(text, L"{DOWNLOADED}", FormatMegabytes(downloaded));
    return libi18nlite::ReplaceAll(text, L"{TOTAL}", FormatMegabytes(total));
}

}  // namespace libminiinstaller
