#pragma once
// How well one colour stands out against another, measured as people see
// it: the relative luminance of each (sRGB, gamma undone, green counting
// most) and the ratio of the two, from 1 (the same) to 21 (black on white).
// The same measure decides on every port whether a text can be read on its
// ground.

#include "platform/colors.h"

namespace platform {

inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kWhite{255, 255, 255};

// The contrast ordinary text needs to be read by people with weaker sight,
// the figure the common accessibility guidelines give.
inline constexpr double kReadableContrast = 4.5;

// 0 for black to 1 for white.
double RelativeLuminance(Rgb color);

// From 1 to 21, the same whichever comes first.
double ContrastRatio(Rgb a, Rgb b);

// Whether black stands out on it at least as well as white does.
bool IsLight(Rgb color);

// `text` where it reads on `ground`, else black or white, whichever stands
// out more.
Rgb ReadableTextColor(Rgb text, Rgb ground);

}  // namespace platform
