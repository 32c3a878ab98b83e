#include "platform/colors.h"

#include <string>
#include <variant>

#include "platform/web/native.h"
#include "platform/web/page.h"

namespace platform {

namespace web {

// The lit edge of a raised button is the page's ground (white in a light
// scheme): CSS keeps ButtonHighlight only as another name for ButtonFace.
std::string SystemColorKeyword(SystemColor color) {
  switch (color) {
    case SystemColor::kBtnFace:
      return "ButtonFace";
    case SystemColor::kBtnHighlight:
      return "Canvas";
    case SystemColor::kWindow:
      return "Field";
    case SystemColor::kWindowText:
      return "FieldText";
  }
  return "ButtonFace";
}

}  // namespace web

// A system colour is what the browser gives its keyword under the page's
// scheme now.
Rgb ResolveColor(const TColor& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return *rgb;
  const int value = kt_system_color(web::SystemColorKeyword(std::get<SystemColor>(color)).c_str());
  return {static_cast<std::uint8_t>(value >> 16), static_cast<std::uint8_t>(value >> 8),
          static_cast<std::uint8_t>(value)};
}

}  // namespace platform
