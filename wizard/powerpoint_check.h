#pragma once
// Whether a product that works inside PowerPoint can be installed here: it needs PowerPoint 2007
// (Office 12) or later.

#include "wizard/wizard_navigation.h"

namespace libminiinstaller {

// ErrorKind::None when PowerPoint 12 or later is installed, PowerPoint2003Only when only PowerPoint
// 11 is, otherwise PowerPointMissing. Both registry views count: a 32-bit program on 64-bit Windows
// finds a 64-bit Office only in the 64-bit view. Never fails.
ErrorKind FindPowerPointProblem();

}  // namespace libminiinstaller
