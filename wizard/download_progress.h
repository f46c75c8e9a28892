#pragma once
// How the download page shows how far the download has come: a bar over 0 to 65535 and a text of
// megabytes, "{DOWNLOADED} / {TOTAL} Mb".

#include <cstdint>
#include <string>

namespace libminiinstaller {

// The upper end of the progress bar's range.
constexpr int kProgressBarRange = 65535;

// The bar's position for `downloaded` of `total` bytes: the ratio times the range, rounded half up;
// 0 while the total is not known (0 or less), and never outside the range.
int ProgressBarPosition(std::int64_t downloaded, std::int64_t total);

// `bytes` in megabytes of 2^20 bytes, with one decimal, at least four characters wide (a blank in
// front of a single digit): " 5.2", "120.3", "4608.0"; as many digits as the size needs.
std::wstring FormatMegabytes(std::int64_t bytes);

// The catalog text "{DOWNLOADED} / {TOTAL} Mb" with both sizes in megabytes.
std::wstring FormatProgressText(std::int64_t downloaded, std::int64_t total);

}  // namespace libminiinstaller
