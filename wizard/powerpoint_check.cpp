#include "wizard/powerpoint_check.h"

#include "lib/productconfig/powerpoint_probe.h"

namespace libminiinstaller {

namespace {

bool IsPowerPointInstalled(int minimumMajor) {
    return !productconfig::FindPowerPoint(minimumMajor, false).empty() ||
           !productconfig::FindPowerPoint(minimumMajor, true).empty();
}

}  // namespace

ErrorKind FindPowerPointProblem() {
    if (IsPowerPointInstalled(12)) return ErrorKind::None;
    return IsPowerPointInstalled(11) ? ErrorKind::PowerPoint2003Only : ErrorKind::PowerPointMissing;
}

}  // namespace libminiinstaller
