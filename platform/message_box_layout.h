#pragma once
// Where everything of a message box goes, the same rule on every port. The
// port measures (the font's units, the text wrapped within
// MessageWrapWidth, the icon, the button's caption) and places what this
// gives.
//
// The units: the average character width is the width of the 52 letters A
// to Z and a to z in the box's font divided by 52, cut to a whole pixel; the
// character height is the height of that text. Margins are two average
// widths at the sides and one character height at the top and bottom; the
// icon, when there is one, stands in the top-left corner inside them with
// the text to its right; the button, 12.5 average widths wide (or its
// caption's width plus 8 pixels if that is more) and 1.75 character heights
// high, stands centred 1.25 character heights below the text.

#include "platform/geometry.h"

namespace platform {

struct DialogUnits {
  int average_char_width = 0;
  int char_height = 0;
};

struct MessageBoxMeasures {
  DialogUnits units;
  Size text;                     // the text as wrapped, all of it
  Size icon;                     // 0 x 0 for none
  int button_caption_width = 0;  // the caption's width in the box's font
  Rect monitor;                  // the monitor the box opens on
  Rect work_area;                // its part not taken by panels
  Size frame;                    // the frame's width (both sides) and height (title bar included)
  int scroll_bar_width = 0;      // what a vertical scroll bar takes
};

struct MessageBoxLayout {
  Size client;
  Rect icon;
  Rect text;  // the visible text area; shorter than the text when it scrolls
  Rect button;
  bool text_scrolls = false;
  Point frame_position;  // the frame's top-left corner on the screen
};

// The width the text wraps within: half the monitor's width.
int MessageWrapWidth(const Rect& monitor);

// The widest the text area may grow (a word longer than the wrap width
// widens it up to here; the port breaks what is wider still anywhere).
int MaxMessageTextWidth(const MessageBoxMeasures& measures);

// The tallest the text area may grow; a taller text scrolls inside it. The
// port need not measure a text any further than this.
int MaxMessageTextHeight(const MessageBoxMeasures& measures);

MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& measures);

// Where a frame of that size stands centred on the monitor, moved as far as
// it must to lie inside the work area, so that no panel covers its button,
// and never above or left of the work area. The port calls it again once
// the real frame is known.
Point CentredOn(const Rect& monitor, const Rect& work_area, Size frame);

}  // namespace platform
