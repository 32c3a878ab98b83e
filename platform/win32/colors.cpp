#include "platform/colors.h"

#include <windows.h>

#include <variant>

namespace platform {
namespace {

int SystemColorIndex(SystemColor color) {
  switch (color) {
    case SystemColor::kBtnFace:
      return COLOR_BTNFACE;
    case SystemColor::kBtnHighlight:
      return COLOR_BTNHIGHLIGHT;
    case SystemColor::kWindow:
      return COLOR_WINDOW;
    case SystemColor::kWindowText:
      return COLOR_WINDOWTEXT;
  }
  return COLOR_BTNFACE;
}

}  // namespace

// The system colours as the user's current settings give them.
Rgb ResolveColor(const TColor& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return *rgb;
  const COLORREF system = GetSysColor(SystemColorIndex(std::get<SystemColor>(color)));
  return {GetRValue(system), GetGValue(system), GetBValue(system)};
}

}  // namespace platform
