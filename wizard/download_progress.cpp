#include "wizard/download_progress.h"

#include "lib/i18n/catalog.h"
#include "lib/i18n/placeholders.h"
#include "platform/number_text.h"

namespace libminiinstaller {

int ProgressBarPosition(std::int64_t downloaded, std::int64_t total) {
    if (total <= 0 || downloaded <= 0) return 0;
    if (downloaded >= total) return kProgressBarRange;
    const double ratio = static_cast<double>(downloaded) / static_cast<double>(total);
    return static_cast<int>(ratio * kProgressBarRange + 0.5);
}

std::wstring FormatMegabytes(std::int64_t bytes) {
    // Fixed, one decimal, at least four characters padded with blanks on the left: what "%|4.1f|"
    // means to Boost.Format, for the megabytes as a float. Worked out in whole numbers: Boost.Format
    // formats through the C++ streams, whose locale machinery adds about 650 KB to the program, and
    // the C library's printf brings its whole formatting engine, about 40 KB.
    // The float of `bytes` is a whole number (rounded to the float's 24 bits), and the float of the
    // megabytes is that number times 2^-20, exactly; so its tenths are (whole * 10) / 2^20, rounded
    // as printf rounds: to the nearest, and an exact half to the even one.
    const float whole = static_cast<float>(bytes);
    const bool negative = whole < 0;
    const auto scaled = static_cast<std::uint64_t>(negative ? -whole : whole) * 10;
    constexpr std::uint64_t kOneMegabyte = std::uint64_t{1} << 20, kHalf = kOneMegabyte / 2;
    std::uint64_t tenths = scaled / kOneMegabyte;
    const std::uint64_t rest = scaled % kOneMegabyte;
    if (rest > kHalf || (rest == kHalf && tenths % 2 == 1)) ++tenths;
    std::wstring text = (negative ? L"-" : L"") + platform::DecimalText(tenths / 10) + L"." +
                        platform::DecimalText(tenths % 10);
    if (text.size() < 4) text.insert(0, 4 - text.size(), L' ');
    return text;
}

std::wstring FormatProgressText(std::int64_t downloaded, std::int64_t total) {
    std::wstring text = libi18nlite::Translate(L"{DOWNLOADED} / {TOTAL} Mb");
    text = libi18nlite::ReplaceAll(text, L"{DOWNLOADED}", FormatMegabytes(downloaded));
    return libi18nlite::ReplaceAll(text, L"{TOTAL}", FormatMegabytes(total));
}

}  // namespace libminiinstaller
