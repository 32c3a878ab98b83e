#pragma once
// A box showing a picture at the picture's own size, unscaled, with its
// top-left corner at the box's top-left corner. Whatever of the box the
// picture does not cover shows the window colour. The picture comes from the
// description in its tagged form; data that cannot be used leaves the box
// empty.

#include "platform/control.h"
#include "platform/picture.h"

class TImage : public TControl {
 public:
  TImage(TForm& owner, const platform::ControlDescription& description);  // port

  TPicture& Picture() { return picture_; }

 private:
  TPicture picture_;
};
