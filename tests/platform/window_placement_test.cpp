// Where a window's frame stands: at its designed place where it fits the
// work area, else moved just enough to lie inside it.
#include "platform/window_placement.h"

#include <ostream>

#include <gtest/gtest.h>

namespace {

using platform::KeptInside;
using platform::Point;
using platform::Rect;
using platform::Size;

// A 1280 x 1024 screen with a 30-pixel panel at the top.
constexpr Rect kWorkArea{0, 30, 1280, 994};

struct PlacementCase {
  const char* name;
  Point wanted;
  Size frame;
  Point placed;
  friend void PrintTo(const PlacementCase& c, std::ostream* os) { *os << c.name; }
};

class PlacementTest : public ::testing::TestWithParam<PlacementCase> {};

TEST_P(PlacementTest, KeepsTheFrameInsideTheWorkAreaMovingItNoFurtherThanNeeded) {
  const PlacementCase& c = GetParam();
  const Point placed = KeptInside(kWorkArea, c.wanted, c.frame);
  EXPECT_EQ(placed.x, c.placed.x);
  EXPECT_EQ(placed.y, c.placed.y);
}

INSTANTIATE_TEST_SUITE_P(Frames, PlacementTest,
                         ::testing::Values(
                             // The designed window, and the same twice as large on a device scale of 2.
                             PlacementCase{"fits", {193, 104}, {472, 179}, {193, 104}},
                             PlacementCase{"right_edge_off", {386, 208}, {942, 337}, {1280 - 942, 208}},
                             PlacementCase{"just_fits", {338, 208}, {942, 337}, {338, 208}},
                             PlacementCase{"bottom_edge_off", {193, 900}, {472, 179}, {193, 1024 - 179}},
                             PlacementCase{"under_the_panel", {193, 10}, {472, 179}, {193, 30}},
                             PlacementCase{"left_of_the_screen", {-50, 104}, {472, 179}, {0, 104}},
                             // Larger than the work area: the top-left corner stays in reach.
                             PlacementCase{"wider_than_the_screen", {193, 104}, {1412, 501}, {0, 104}},
                             PlacementCase{"taller_than_the_work_area", {193, 104}, {472, 1200}, {193, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Placement, AWorkAreaAwayFromTheOriginCountsFromItsOwnCorner) {
  // The second of two screens side by side.
  const Rect second{1280, 0, 1024, 768};
  EXPECT_EQ(KeptInside(second, {1300, 50}, {472, 179}).x, 1300);
  EXPECT_EQ(KeptInside(second, {2000, 50}, {472, 179}).x, 1280 + 1024 - 472);
  EXPECT_EQ(KeptInside(second, {100, 50}, {472, 179}).x, 1280);
}

}  // namespace
