#pragma once
// The rules that place a window's controls, the same on every port.

#include <vector>

#include "platform/form_description.h"
#include "platform/geometry.h"

namespace platform {

// n * numerator / denominator, rounded to the nearest whole number, halves
// away from zero: the rounding of every scaled position and size. A zero
// denominator leaves n as it is.
int MulDiv(int n, int numerator, int denominator);

// The pixel size of the window's font on a screen of `pixels_per_inch`: the
// designed height scaled by the density over the design density.
int ScaledFontHeight(const WindowDescription& window, int pixels_per_inch);

// The control's bounds with its edges scaled by text_height /
// designed_text_height: its position and its size grow together, and
// neighbours that touched still touch.
Rect ScaledBounds(const ControlDescription& control, int text_height, int designed_text_height);

// The bounding box of the given control bounds (empty ones ignored); (0, 0,
// 0, 0) when there are none.
Rect Extents(const std::vector<Rect>& bounds);

// The height of an entry field: a line of text plus four pixels above and
// below.
inline int EditHeight(int line_height) { return line_height + 8; }

}  // namespace platform
