// The rules that place a window's controls on every port: the rounding of
// every scaled number, the font following the screen's density, the edges
// following the font, and the box the controls span.
#include "platform/form_layout.h"

#include <vector>

#include <gtest/gtest.h>

namespace {

using platform::ControlDescription;
using platform::Rect;

TEST(MulDiv, RoundsHalvesAwayFromZero) {
  const struct {
    int n, numerator, denominator, expected;
  } cases[] = {{-12, 120, 96, -15},
               {12, 120, 96, 15},
               {168, 13, 12, 182},
               {217, 13, 12, 235},
               {20, 13, 12, 22},
               {6, 1, 4, 2},
               {-6, 1, 4, -2},
               {5, 1, 4, 1},
               {7, 1, 2, 4},
               {-7, 1, 2, -4},
               {7, -1, 2, -4},
               {-7, -1, -2, -4},
               {0, 5, 3, 0},
               {12, 0, 96, 0},
               // The product is taken in 64 bits: no overflow on the way.
               {2000000000, 3, 4, 1500000000},
               {-2000000000, 3, 4, -1500000000},
               // A zero denominator leaves the number as it is.
               {42, 5, 0, 42}};
  for (const auto& c : cases) {
    EXPECT_EQ(platform::MulDiv(c.n, c.numerator, c.denominator), c.expected)
        << c.n << " * " << c.numerator << " / " << c.denominator;
  }
}

TEST(ScaledFontHeight, FollowsTheDensityFromEitherSignOfTheHeight) {
  platform::WindowDescription window;
  window.pixels_per_inch = 96;
  const struct {
    int font_height, pixels_per_inch, expected;
  } cases[] = {{-12, 96, 12},  {-12, 120, 15}, {-12, 144, 18}, {-12, 72, 9},
               {-12, 192, 24}, {12, 120, 15},  {-11, 120, 14}, {-13, 120, 16}};
  for (const auto& c : cases) {
    window.font.height = c.font_height;
    EXPECT_EQ(platform::ScaledFontHeight(window, c.pixels_per_inch), c.expected)
        << c.font_height << " at " << c.pixels_per_inch;
  }
  // A description made for another density scales from that one.
  window.font.height = -15;
  window.pixels_per_inch = 120;
  EXPECT_EQ(platform::ScaledFontHeight(window, 96), 12);
}

ControlDescription At(int left, int top, int width, int height) {
  ControlDescription control;
  control.left = left;
  control.top = top;
  control.width = width;
  control.height = height;
  return control;
}

TEST(ScaledBounds, TheSameTextHeightChangesNothing) {
  EXPECT_EQ(platform::ScaledBounds(At(168, 96, 257, 41), 12, 12), (Rect{168, 96, 257, 41}));
}

TEST(ScaledBounds, ScalesTheEdgesSoPositionAndSizeGrowTogether) {
  // 15 / 12: each edge on its own, rounded.
  EXPECT_EQ(platform::ScaledBounds(At(168, 96, 257, 41), 15, 12), (Rect{210, 120, 321, 51}));
  EXPECT_EQ(platform::ScaledBounds(At(0, 112, 105, 25), 15, 12), (Rect{0, 140, 131, 31}));
  EXPECT_EQ(platform::ScaledBounds(At(168, 0, 49, 20), 13, 12), (Rect{182, 0, 53, 22}));
  // 13 / 12, where scaling the size on its own would round differently: the
  // edges 6 and 12 go to 7 and 13, so the size is 6, not 6.5 rounded to 7.
  EXPECT_EQ(platform::ScaledBounds(At(6, 6, 6, 6), 13, 12), (Rect{7, 7, 6, 6}));
  // Smaller text shrinks the layout.
  EXPECT_EQ(platform::ScaledBounds(At(120, 40, 39, 12), 9, 12), (Rect{90, 30, 29, 9}));
}

TEST(ScaledBounds, NeighboursThatTouchedStillTouch) {
  // A row and a column of boxes, each starting where the one before ends,
  // with sizes that round unevenly on their own.
  for (const int text_height : {13, 14, 15, 17, 18, 23, 9, 11}) {
    SCOPED_TRACE(text_height);
    int left = 3;
    int top = 5;
    Rect previous_in_row = platform::ScaledBounds(At(left, 0, 7, 10), text_height, 12);
    Rect previous_in_column = platform::ScaledBounds(At(0, top, 10, 7), text_height, 12);
    left += 7;
    top += 7;
    for (const int size : {5, 11, 19, 1, 49, 105, 2}) {
      const Rect in_row = platform::ScaledBounds(At(left, 0, size, 10), text_height, 12);
      const Rect in_column = platform::ScaledBounds(At(0, top, 10, size), text_height, 12);
      EXPECT_EQ(in_row.left, previous_in_row.Right()) << "at " << left;
      EXPECT_EQ(in_column.top, previous_in_column.Bottom()) << "at " << top;
      previous_in_row = in_row;
      previous_in_column = in_column;
      left += size;
      top += size;
    }
  }
}

TEST(Extents, SpansEveryNonEmptyBox) {
  EXPECT_EQ(platform::Extents({}), (Rect{0, 0, 0, 0}));
  EXPECT_EQ(platform::Extents({{10, 20, 0, 5}}), (Rect{0, 0, 0, 0})) << "an empty box adds nothing";
  EXPECT_EQ(platform::Extents({{10, 20, 30, 40}}), (Rect{10, 20, 30, 40}));
  // The designed main window: the logo's corner to the slope entries' and
  // the credit box's far edges.
  EXPECT_EQ(
      platform::Extents({{0, 0, 105, 105}, {168, 96, 257, 41}, {376, 64, 49, 20}, {0, 112, 105, 25}, {120, 8, 39, 12}}),
      (Rect{0, 0, 425, 137}));
  // Not starting at the corner, and with an empty box far away ignored.
  EXPECT_EQ(platform::Extents({{10, 30, 60, 20}, {80, 4, 10, 12}, {500, 500, 0, 0}, {-5, 50, 10, 10}}),
            (Rect{-5, 4, 95, 56}));
}

TEST(EditHeight, IsALineOfTextAndFourPixelsAboveAndBelow) {
  EXPECT_EQ(platform::EditHeight(12), 20);
  EXPECT_EQ(platform::EditHeight(15), 23);
}

}  // namespace
