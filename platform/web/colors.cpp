#include "platform/colors.h"

#include <variant>

#include "platform/web/page.h"

namespace platform {

// A system colour is what the browser gives its keyword under the page's
// scheme: ButtonFace, Canvas for the highlight, Field, FieldText.
Rgb ResolveColor(const TColor& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return *rgb;
  const int value = kt_system_color(static_cast<int>(std::get<SystemColor>(color)));
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

}  // namespace platform
