#include "platform/message_box_layout.h"

#include <algorithm>

#include "platform/window_placement.h"

namespace platform {
namespace {

// Fractions of the units in quarters, rounded to the nearest pixel.
int Widths(const DialogUnits& units, int quarters) { return (quarters * units.average_char_width + 2) / 4; }
int Heights(const DialogUnits& units, int quarters) { return (quarters * units.char_height + 2) / 4; }

int SideMargin(const DialogUnits& units) { return Widths(units, 8); }
int ButtonHeight(const DialogUnits& units) { return Heights(units, 7); }
int ButtonGap(const DialogUnits& units) { return Heights(units, 5); }

// The room the icon takes left of the text, with a side margin between.
int IconRoom(const MessageBoxMeasures& m) { return m.icon.width > 0 ? m.icon.width + SideMargin(m.units) : 0; }

}  // namespace

int MessageWrapWidth(const Rect& monitor) { return std::max(1, monitor.width / 2); }

int MaxMessageTextWidth(const MessageBoxMeasures& m) {
  return std::max(1, m.work_area.width - m.frame.width - 2 * SideMargin(m.units) - IconRoom(m) - m.scroll_bar_width);
}

int MaxMessageTextHeight(const MessageBoxMeasures& m) {
  // What the work area leaves beside the frame, the margins and the button.
  const int top = m.units.char_height;
  const int room = m.work_area.height - m.frame.height - top - ButtonGap(m.units) - ButtonHeight(m.units) - top;
  return std::max(m.units.char_height, room);
}

MessageBoxLayout LayOutMessageBox(const MessageBoxMeasures& m) {
  const int side = SideMargin(m.units);
  const int top = m.units.char_height;
  const int button_width = std::max(Widths(m.units, 50), m.button_caption_width + 8);
  const int button_height = ButtonHeight(m.units);
  const int button_gap = ButtonGap(m.units);

  MessageBoxLayout layout;
  int text_width = std::min(m.text.width, MaxMessageTextWidth(m));
  int text_height = m.text.height;
  // A text taller than the work area leaves room for scrolls inside it.
  const int max_text_height = MaxMessageTextHeight(m);
  if (text_height > max_text_height) {
    text_height = max_text_height;
    text_width += m.scroll_bar_width;
    layout.text_scrolls = true;
  }

  const int text_left = side + IconRoom(m);
  layout.icon = m.icon.width > 0 ? Rect{side, top, m.icon.width, m.icon.height} : Rect{};
  layout.text = {text_left, top, text_width, text_height};
  const int body_height = std::max(text_height, m.icon.height);
  const int button_top = top + body_height + button_gap;
  layout.client = {std::max(text_left + text_width, button_width + side) + side, button_top + button_height + top};
  layout.button = {(layout.client.width - button_width) / 2, button_top, button_width, button_height};

  layout.frame_position =
      CentredOn(m.monitor, m.work_area, {layout.client.width + m.frame.width, layout.client.height + m.frame.height});
  return layout;
}

Point CentredOn(const Rect& monitor, const Rect& work_area, Size frame) {
  const Rect area = work_area.Empty() ? monitor : work_area;
  return KeptInside(
      area, {monitor.left + (monitor.width - frame.width) / 2, monitor.top + (monitor.height - frame.height) / 2},
      frame);
}

}  // namespace platform
