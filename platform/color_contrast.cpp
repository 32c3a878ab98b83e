#include "platform/color_contrast.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

// A channel of sRGB back to linear light.
double Linear(std::uint8_t channel) {
  const double c = channel / 255.0;
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

}  // namespace

double RelativeLuminance(Rgb color) {
  return 0.2126 * Linear(color.red) + 0.7152 * Linear(color.green) + 0.0722 * Linear(color.blue);
}

double ContrastRatio(Rgb a, Rgb b) {
  const double la = RelativeLuminance(a);
  const double lb = RelativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

bool IsLight(Rgb color) { return ContrastRatio(color, kBlack) >= ContrastRatio(color, kWhite); }

Rgb ReadableTextColor(Rgb text, Rgb ground) {
  if (ContrastRatio(text, ground) >= kReadableContrast) return text;
  return IsLight(ground) ? kBlack : kWhite;
}

}  // namespace platform
