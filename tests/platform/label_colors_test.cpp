// The contrast measure and the labels' colours under light, dark and
// high-contrast schemes: nothing moves in a light one, and in the others the
// credit box's labels stay readable.
#include "platform/label_colors.h"

#include <map>
#include <variant>

#include <gtest/gtest.h>

#include "platform/color_contrast.h"

namespace {

using platform::ChooseLabelColors;
using platform::ContrastRatio;
using platform::kBlack;
using platform::kWhite;
using platform::LabelColors;
using platform::LabelSetting;

TEST(ContrastRatio, FollowsTheEyeNotTheNumbers) {
  const struct {
    Rgb a, b;
    double expected;
  } cases[] = {{kBlack, kWhite, 21.0},
               {kWhite, kBlack, 21.0},
               {kWhite, kWhite, 1.0},
               {{118, 118, 118}, kWhite, 4.54},  // the greyest text that reads on white
               {{119, 119, 119}, kWhite, 4.48},
               // Green counts most, blue least.
               {{0, 255, 0}, kBlack, 15.3},
               {{0, 0, 255}, kBlack, 2.44},
               {{255, 251, 240}, {252, 252, 252}, 1.01}};
  for (const auto& c : cases) {
    EXPECT_NEAR(ContrastRatio(c.a, c.b), c.expected, 0.01)
        << int{c.a.red} << "," << int{c.a.green} << "," << int{c.a.blue} << " on " << int{c.b.red};
  }
}

TEST(ReadableTextColor, KeepsATextThatReadsElseTakesBlackOrWhite) {
  const struct {
    Rgb text, ground, expected;
  } cases[] = {
      {kBlack, {255, 251, 240}, kBlack},                 // light scheme on cream: as it was
      {{118, 118, 118}, kWhite, {118, 118, 118}},        // just enough
      {{119, 119, 119}, kWhite, kBlack},                 // just too little
      {{252, 252, 252}, {255, 251, 240}, kBlack},        // dark scheme's text on cream
      {{255, 255, 255}, kWhite, kBlack},                 // high contrast's text on white
      {kBlack, {30, 30, 30}, kWhite},                    // dark text on a dark ground
      {{252, 252, 252}, {64, 70, 76}, {252, 252, 252}},  // the dark scheme's own pair
      // A mid grey: the one of black and white that stands out more.
      {{117, 117, 117}, {117, 117, 117}, kWhite},
      {{118, 118, 118}, {118, 118, 118}, kBlack},
  };
  for (const auto& c : cases) {
    const Rgb got = platform::ReadableTextColor(c.text, c.ground);
    EXPECT_EQ(got, c.expected) << int{c.text.red} << " on " << int{c.ground.red} << "," << int{c.ground.green};
  }
}

struct Scheme {
  const char* name;
  Rgb face, highlight, window, text;
};

constexpr Rgb kCream{255, 251, 240};

// The credit box's labels and two others, in a scheme.
TEST(ChooseLabelColors, TheCreditBoxReadsInEveryScheme) {
  const Scheme light{"light", {240, 240, 240}, kWhite, kWhite, kBlack};
  const Scheme dark{"dark", {49, 54, 59}, {64, 70, 76}, {27, 30, 32}, {252, 252, 252}};
  const Scheme high_contrast_black{"high contrast black", kBlack, kWhite, kBlack, kWhite};
  const Scheme high_contrast_white{"high contrast white", kWhite, kBlack, kWhite, kBlack};
  const TColor white_box = Rgb{255, 255, 255};
  const LabelSetting on_window{std::nullopt, clBtnFace, clWindowText, std::nullopt};
  const LabelSetting highlight_in_box{clBtnHighlight, clBtnFace, clWindowText, white_box};
  const LabelSetting cream_in_box{clCream, clBtnFace, clWindowText, white_box};
  const LabelSetting highlight_alone{clBtnHighlight, clBtnFace, clWindowText, std::nullopt};
  const LabelSetting face_of_its_own{clBtnFace, clBtnFace, clWindowText, white_box};
  const struct {
    const Scheme& scheme;
    const LabelSetting& setting;
    const char* label;
    LabelColors expected;
  } cases[] = {
      // Light: every label exactly as described.
      {light, on_window, "Label1", {light.face, kBlack}},
      {light, highlight_in_box, "Label7", {kWhite, kBlack}},
      {light, cream_in_box, "Label8", {kCream, kBlack}},
      {light, highlight_alone, "highlight alone", {kWhite, kBlack}},
      // Dark: the highlight gives way to the box, the text to black.
      {dark, on_window, "Label1", {dark.face, dark.text}},
      {dark, highlight_in_box, "Label7", {kWhite, kBlack}},
      {dark, cream_in_box, "Label8", {kCream, kBlack}},
      {dark, highlight_alone, "highlight alone", {dark.highlight, dark.text}},
      {dark, face_of_its_own, "own colour the window's", {dark.face, dark.text}},
      // High contrast black: a white highlight stays, its text turns black.
      {high_contrast_black, on_window, "Label1", {kBlack, kWhite}},
      {high_contrast_black, highlight_in_box, "Label7", {kWhite, kBlack}},
      {high_contrast_black, cream_in_box, "Label8", {kCream, kBlack}},
      {high_contrast_black, highlight_alone, "highlight alone", {kWhite, kBlack}},
      // High contrast white: a black highlight gives way to the box.
      {high_contrast_white, on_window, "Label1", {kWhite, kBlack}},
      {high_contrast_white, highlight_in_box, "Label7", {kWhite, kBlack}},
      {high_contrast_white, cream_in_box, "Label8", {kCream, kBlack}},
      {high_contrast_white, highlight_alone, "highlight alone", {kBlack, kWhite}},
  };
  for (const auto& c : cases) {
    const Scheme& scheme = c.scheme;
    const auto resolve = [&scheme](const TColor& color) {
      if (const auto* rgb = std::get_if<Rgb>(&color)) return *rgb;
      switch (std::get<SystemColor>(color)) {
        case SystemColor::kBtnFace:
          return scheme.face;
        case SystemColor::kBtnHighlight:
          return scheme.highlight;
        case SystemColor::kWindow:
          return scheme.window;
        case SystemColor::kWindowText:
          return scheme.text;
      }
      return Rgb{};
    };
    const LabelColors got = ChooseLabelColors(c.setting, resolve);
    EXPECT_EQ(got, c.expected) << scheme.name << ", " << c.label << ": ground " << int{got.ground.red} << ","
                               << int{got.ground.green} << "," << int{got.ground.blue} << ", text "
                               << int{got.text.red};
  }
}

}  // namespace
