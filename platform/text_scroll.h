#pragma once
// Where a message box's text stands scrolled, and what the keys and the
// wheel do to it, the same on every port; the port shows the position (its
// scroll bar, the text drawn shifted) and passes its keys on.
//
// The text scrolls in pixels within [0, content - view]. A line is the
// text's line height; a page is the view less one line, so that the line at
// its edge stays in sight, and at least one line. The text's height may
// change while it shows (a part measured only when scrolled to): a view
// scrolled to the end stays at the end, any other keeps its position as
// far as the text still reaches.

#include <cstdint>

#include "platform/control_keys.h"

namespace platform {

class TextScroll {
 public:
  TextScroll(int content, int view, int line, int position = 0);

  int Position() const { return position_; }
  int Content() const { return content_; }
  int Most() const;
  bool AtEnd() const { return position_ >= Most(); }

  // Each returns whether the position changed.
  bool To(int position);
  bool ByLines(int lines);
  bool ByPages(int pages);
  bool ToTop() { return To(0); }
  bool ToEnd() { return To(Most()); }
  bool ContentChanged(int content);

 private:
  int content_;
  int view_;
  int line_;
  int position_ = 0;
};

// What a key does in a message box, with no modifier held: Enter and Esc
// end it as its button does, Tab stays on the one button, Up and Down
// scroll a line, Page Up and Page Down a page, Home and End to the top and
// the end (`scroll` null: a text that does not scroll).
enum class BoxKeyAction : std::uint8_t { kNotTheBoxs, kTaken, kEndsTheBox };
BoxKeyAction PressBoxKey(const KeyStroke& stroke, TextScroll* scroll);

}  // namespace platform
