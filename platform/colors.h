#pragma once
// Colours as window descriptions name them: a fixed RGB value, or one of the
// system's colours, which each port looks up in the desktop's current palette
// when it paints, so that the program follows the user's theme.

#include <cstdint>
#include <variant>

struct Rgb {
  std::uint8_t red = 0;
  std::uint8_t green = 0;
  std::uint8_t blue = 0;
  friend constexpr bool operator==(Rgb, Rgb) = default;
};

enum class SystemColor : std::uint8_t {
  kBtnFace,       // face of buttons and of dialog-like windows
  kBtnHighlight,  // the lit edge of a raised button
  kWindow,        // background of entry fields
  kWindowText,    // text in windows and entry fields
};

using TColor = std::variant<Rgb, SystemColor>;

inline constexpr TColor clBtnFace = SystemColor::kBtnFace;
inline constexpr TColor clBtnHighlight = SystemColor::kBtnHighlight;
inline constexpr TColor clWindow = SystemColor::kWindow;
inline constexpr TColor clWindowText = SystemColor::kWindowText;
inline constexpr TColor clCream = Rgb{255, 251, 240};

namespace platform {

// The colour as it is painted now: a system colour through the desktop's
// palette.
Rgb ResolveColor(const TColor& color);  // port

}  // namespace platform
