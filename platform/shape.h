#pragma once
// A rectangle filling its whole box: a solid black outline one pixel wide
// around a solid fill, white unless the description gives a colour.

#include "platform/control.h"

class TShape : public TControl {
 public:
  TShape(TForm& owner, const platform::ControlDescription& description);  // port

  TColor Fill() const { return Color().value_or(TColor{Rgb{255, 255, 255}}); }
};
