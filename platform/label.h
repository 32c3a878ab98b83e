#pragma once
// Static text on one line, left-aligned. The label takes the size of its
// caption as drawn in its window's font, keeping its top-left corner, and
// fills that rectangle with its colour before drawing the text, so it shows
// its own ground even over another control. It never takes the focus.

#include <string>
#include <string_view>

#include "platform/control.h"

class TLabel : public TControl {
 public:
  TLabel(TForm& owner, const platform::ControlDescription& description);  // port

  void SetCaption(std::string_view caption);  // port
};
