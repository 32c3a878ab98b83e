#include "platform/form_layout.h"

#include <cstdint>
#include <cstdlib>

namespace platform {

int MulDiv(int n, int numerator, int denominator) {
  if (denominator == 0) return n;
  const std::int64_t product = static_cast<std::int64_t>(n) * numerator;
  const std::int64_t half = std::llabs(denominator) / 2;
  const bool negative = (product < 0) != (denominator < 0);
  const std::int64_t magnitude = (std::llabs(product) + half) / std::llabs(denominator);
  return static_cast<int>(negative ? -magnitude : magnitude);
}

int ScaledFontHeight(const WindowDescription& window, int pixels_per_inch) {
  return MulDiv(std::abs(window.font.height), pixels_per_inch, window.pixels_per_inch);
}

Rect ScaledBounds(const ControlDescription& control, int text_height, int designed_text_height) {
  if (text_height == designed_text_height) return {control.left, control.top, control.width, control.height};
  const int left = MulDiv(control.left, text_height, designed_text_height);
  const int top = MulDiv(control.top, text_height, designed_text_height);
  return {left, top, MulDiv(control.left + control.width, text_height, designed_text_height) - left,
          MulDiv(control.top + control.height, text_height, designed_text_height) - top};
}

Rect Extents(const std::vector<Rect>& bounds) {
  Rect extents;
  for (const Rect& r : bounds) extents = extents.United(r);
  return extents;
}

}  // namespace platform
