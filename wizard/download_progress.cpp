#include "wizard/download_progress.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"

#include <boost/format.hpp>

namespace libminiinstaller {

int ProgressBarPosition(std::int32_t downloaded, std::int32_t total) {
    if (total <= 0 || downloaded <= 0) return 0;
    if (downloaded >= total) return kProgressBarRange;
    const double ratio = static_cast<double>(downloaded) / static_cast<double>(total);
    return static_cast<int>(ratio * kProgressBarRange + 0.5);
}

std::wstring FormatMegabytes(std::int32_t bytes) {
    const float megabytes = static_cast<float>(bytes) * (1.0f / 1048576.0f);
    return (boost::wformat(L"%|4.1f|") % megabytes).str();
}

std::wstring FormatProgressText(std::int32_t downloaded, std::int32_t total) {
    std::wstring text = libi18nlite::Translate(L"{DOWNLOADED} / {TOTAL} Mb");
    text = libi18nlite::ReplaceAll(text, L"{DOWNLOADED}", FormatMegabytes(downloaded));
    return libi18nlite::ReplaceAll(text, L"{TOTAL}", FormatMegabytes(total));
}

}  // namespace libminiinstaller
