#pragma once
// Where a window's frame stands on the screen, the same rule on every port:
// where the window was designed to stand wherever the whole frame fits the
// work area (the screen less its panels), otherwise moved just enough to lie
// inside it. A frame larger than the work area keeps its top-left corner
// inside, so that its title bar stays in reach.

#include "platform/geometry.h"

namespace platform {

// The frame's top-left corner for a frame of `frame` wanted at `wanted` on
// `work_area`.
Point KeptInside(const Rect& work_area, Point wanted, Size frame);

}  // namespace platform
