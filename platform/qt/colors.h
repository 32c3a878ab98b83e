#pragma once
// Colours in Qt's terms.

#include <QColor>

#include "platform/colors.h"

namespace platform::qt {

// The colour as it is painted now: a system colour through the application's
// palette.
QColor ToQColor(const TColor& color);

}  // namespace platform::qt
