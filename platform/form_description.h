#pragma once
// A window as stored data: its own properties and its controls in the order
// in which they are created. TForm (platform/form.h) builds a live window
// from it. Texts are UTF-8; positions and sizes are pixels at the density the
// description was made for.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/colors.h"

namespace platform {

struct FontDescription {
  std::string name;
  // Negative: the height of the characters in pixels, without the space above
  // them (-12 for 12-pixel characters). Positive: the height of the whole
  // character cell. Both are taken as the font's pixel size.
  int height = -12;
  TColor color = clWindowText;
};

// The kind of frame the window manager draws around the window.
enum class BorderStyle : std::uint8_t { kSizeable, kDialog, kNone };

struct BorderIcons {
  bool system_menu = true;
  bool minimize = true;
  bool maximize = true;
};

enum class WindowState : std::uint8_t { kNormal, kMinimized, kMaximized };

struct WindowDescription {
  std::string caption;
  // The frame's position on the screen and its designed size.
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  // The client area takes the controls' extents plus border_width on every
  // side, and no other size.
  bool auto_size = false;
  int border_width = 0;
  TColor color = clBtnFace;
  FontDescription font;
  // The density and the height of "0" in the font that the layout was made
  // for; the window rescales the layout when the screen differs.
  int pixels_per_inch = 96;
  int text_height = 12;
  BorderStyle border_style = BorderStyle::kSizeable;
  BorderIcons border_icons;
  WindowState window_state = WindowState::kNormal;
};

struct ControlDescription {
  std::string name;        // the control's name, unique within the window
  std::string class_name;  // "TLabel", "TEdit", "TButton", "TShape" or "TImage"
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  std::string text;  // a label's or button's caption, an entry field's text
  // Position in the Tab cycle; none for controls that never take the focus.
  std::optional<int> tab_order;
  // The control's own colour (a label's ground, an entry field's or a
  // shape's fill); none where it takes its parent's.
  std::optional<TColor> color;
  // The name of the click handler, looked up in the window's handler table.
  std::string on_click;
  // A picture in its tagged form (platform/picture.h).
  std::vector<std::uint8_t> picture;
  // What a screen reader announces for the control, where its caption or
  // text does not say it.
  std::string accessible_name;
  // An entry field whose text is plain ASCII (numbers): input methods offer
  // direct Latin input there rather than composing other characters.
  bool latin_input = false;
};

struct FormDescription {
  std::string name;
  std::string class_name;
  WindowDescription window;
  std::vector<ControlDescription> controls;
};

}  // namespace platform
