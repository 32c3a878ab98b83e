#pragma once
// The colours a label is painted in under the desktop's current scheme, the
// same on every port:
//  - a label on its window's colour keeps its window's text colour: the
//    scheme made the two for each other;
//  - on any other ground (a fixed colour such as cream, or a system colour
//    meant for something else) the scheme's text colour may not show at all,
//    light text on cream in a dark scheme, so the text takes black or white
//    there unless it reads as it is (platform/color_contrast.h);
//  - a label whose own colour is a system colour lying in a box of its own
//    fill is meant to melt into it, a highlight into a white box; where the
//    scheme makes that colour dark it would stand there as a dark block, so
//    it shows the box's fill instead.
// In a light scheme none of this changes anything.

#include <functional>
#include <optional>

#include "platform/colors.h"

class TLabel;

namespace platform {

struct LabelColors {
  Rgb ground;
  Rgb text;
  friend constexpr bool operator==(const LabelColors&, const LabelColors&) = default;
};

// What decides a label's colours.
struct LabelSetting {
  std::optional<TColor> own;       // the label's own colour; none: its window's
  TColor window = clBtnFace;       // its window's colour
  TColor text = clWindowText;      // its window's text colour
  std::optional<TColor> backdrop;  // the fill of the box it lies in, if any
};

// The colours under a scheme, `resolve` telling what each colour is there.
LabelColors ChooseLabelColors(const LabelSetting& setting, const std::function<Rgb(const TColor&)>& resolve);

// The label's setting on its window: its backdrop is the fill of the last
// shape created before it whose box holds the label's.
LabelSetting SettingOf(const TLabel& label);

// The label's colours now, under the desktop's scheme.
LabelColors CurrentLabelColors(const TLabel& label);

}  // namespace platform
