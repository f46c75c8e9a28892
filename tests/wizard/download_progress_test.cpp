// The download page's progress display: the bar's position and the megabytes text.
#include "wizard/download_progress.h"

#include <gtest/gtest.h>

#include <cstdint>

using libminiinstaller::FormatMegabytes;
using libminiinstaller::FormatProgressText;
using libminiinstaller::ProgressBarPosition;

namespace {
constexpr std::int64_t kMiB = 1 << 20;
constexpr std::int64_t kGiB = kMiB << 10;
}

TEST(DownloadProgress, MegabytesHaveOneDecimalAndAtLeastFourCharacters) {
    const struct {
        std::int64_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L" 0.0"},
        {1, L" 0.0"},
        {static_cast<std::int64_t>(5.2 * kMiB), L" 5.2"},   // rounded down to whole bytes
        {static_cast<std::int64_t>(120.3 * kMiB), L"120.3"},
        {kMiB / 20 + 1, L" 0.1"},                            // just above 0.05 MiB rounds up
        {100 * kMiB, L"100.0"},
        {2147483647, L"2048.0"},
        {2 * kGiB + kMiB, L"2049.0"},                        // beyond 32 bits signed
        {4 * kGiB + kMiB / 10, L"4096.1"},                   // and unsigned
        {4 * kGiB + kGiB / 2, L"4608.0"},
        {10 * 1024 * kGiB, L"10485760.0"},                  // as many digits as it takes
        {kMiB / 4, L" 0.2"},                                 // an exact half goes to the even tenth
        {kMiB / 4 * 3, L" 0.8"},
        {-kMiB, L"-1.0"},
        {-1, L"-0.0"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.text, FormatMegabytes(c.bytes)) << c.bytes;
}

TEST(DownloadProgress, TextNamesBothSizesInMegabytes) {
    // Without a catalog the id is the text itself, the English one.
    EXPECT_EQ(L" 0.0 / 100.0 Mb", FormatProgressText(0, 100 * kMiB));
    EXPECT_EQ(L"100.0 / 100.0 Mb", FormatProgressText(100 * kMiB, 100 * kMiB));
    EXPECT_EQ(L"4096.1 / 4608.0 Mb", FormatProgressText(4 * kGiB + kMiB / 10, 4 * kGiB + kGiB / 2));
}

TEST(DownloadProgress, BarIsTheRatioOverItsRangeRoundedHalfUp) {
    const struct {
        std::int64_t downloaded;
        std::int64_t total;
        int position;
    } cases[] = {
        {0, 100 * kMiB, 0},
        {100 * kMiB, 100 * kMiB, 65535},
        {1, 2, 32768},          // 32767.5 rounds up
        {1, 3, 21845},          // 21845.0 stays
        {50, 0, 0},             // no total yet
        {50, -1, 0},            // a size the download cannot tell
        {-5, 100, 0},           // never below the range
        {200, 100, 65535},      // nor above it
        {2147483646, 2147483647, 65535},
        {3 * kGiB, 6 * kGiB, 32768},
        {4 * kGiB + 1, 4 * kGiB + 2, 65535},
        {kMiB, 4 * kGiB + kGiB / 2, 14},   // 14.2...: the ratio is not cut to 32 bits
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.position, ProgressBarPosition(c.downloaded, c.total)) << c.downloaded << " of " << c.total;
    }
}
