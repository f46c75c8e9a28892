// The download page's progress display: the bar's position and the megabytes text.
#include "wizard/download_progress.h"

#include <gtest/gtest.h>

#include <cstdint>

using libminiinstaller::FormatMegabytes;
using libminiinstaller::FormatProgressText;
using libminiinstaller::ProgressBarPosition;

namespace {
constexpr std::int32_t kMiB = 1 << 20;
}

TEST(DownloadProgress, MegabytesHaveOneDecimalAndAtLeastFourCharacters) {
    const struct {
        std::int32_t bytes;
        const wchar_t* text;
    } cases[] = {
        {0, L" 0.0"},
        {1, L" 0.0"},
        {static_cast<std::int32_t>(5.2 * kMiB), L" 5.2"},   // rounded down to whole bytes
        {static_cast<std::int32_t>(120.3 * kMiB), L"120.3"},
        {kMiB / 20 + 1, L" 0.1"},                            // just above 0.05 MiB rounds up
        {100 * kMiB, L"100.0"},
        {2147483647, L"2048.0"},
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
}

TEST(DownloadProgress, BarIsTheRatioOverItsRangeRoundedHalfUp) {
    const struct {
        std::int32_t downloaded;
        std::int32_t total;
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
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.position, ProgressBarPosition(c.downloaded, c.total)) << c.downloaded << " of " << c.total;
    }
}
