#include "wizard/sheet_metrics.h"

#include <algorithm>
#include <cstdlib>

namespace libminiinstaller {

namespace {
int ScaledHeight(int clientHeight, int imageHeight) {
    return static_cast<int>(imageHeight * ScaleForClientHeight(clientHeight) + 0.5);
}
}  // namespace

bool IsNearDesignClientSize(int width, int height) {
    const bool exact = width == kDesignClientWidth && height == kDesignClientHeight;
    return !exact && std::abs(width - kDesignClientWidth) <= 2 && std::abs(height - kDesignClientHeight) <= 2;
}

double ScaleForClientHeight(int clientHeight) {
    return static_cast<double>(clientHeight) / kDesignClientHeight;
}

SIZE WatermarkSize(int clientWidth, int clientHeight, int imageHeight) {
    SIZE size{clientWidth, ScaledHeight(clientHeight, imageHeight)};
    if (clientHeight != kDesignClientHeight) size.cy += 1;
    return size;
}

int WatermarkPanelWidth(int watermarkWidth, int imageWidth) {
    return imageWidth > 0 ? watermarkWidth * (kWatermarkPanelWidth - 2) / imageWidth : 0;
}

int BannerPictureHeight(int clientHeight, int imageHeight) { return ScaledHeight(clientHeight, imageHeight); }

int ButtonWidthFor(int captionWidth, bool shield) {
    return std::max(kMinimumButtonWidth, captionWidth) + (shield ? kShieldWidth : 0);
}

int ButtonCaptionWidth(int widestPartWidth, int buttonClientHeight, int fontHeight, int extra) {
    return widestPartWidth + 2 * buttonClientHeight - 2 * fontHeight + extra;
}

}  // namespace libminiinstaller
