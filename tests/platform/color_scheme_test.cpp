// A window in a light, a dark and a high-contrast scheme, each switched to
// while the program runs: the window, its field and an open box take up the
// scheme's colours, and the labels on the credit box's white and cream stay
// readable, the highlight giving way to the box where the scheme makes it
// dark.
#include <gtest/gtest.h>

#include "platform/color_contrast.h"
#include "platform/form.h"
#include "platform/message_box.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

using platform::Point;
using platform::Rect;
using port_driver::ColorScheme;

constexpr Rgb kCream{255, 251, 240};
constexpr Rgb kWhite{255, 255, 255};

const ColorScheme kLight{{240, 240, 240}, kWhite, kWhite, {0, 0, 0}};
const ColorScheme kDark{{49, 54, 59}, {64, 70, 76}, {27, 30, 32}, {252, 252, 252}};
const ColorScheme kHighContrast{{0, 0, 0}, kWhite, {0, 0, 0}, kWhite};
// Another light one, whose highlight is not quite white.
const ColorScheme kWarmLight{{236, 233, 216}, {252, 250, 235}, {255, 255, 248}, {0, 0, 64}};

// A white box holding a label in the highlight colour and one in cream, as
// the credit box does, a label on the window and a field.
platform::FormDescription CreditForm() {
  platform::FormDescription form = small_form::Description();
  form.controls = {
      small_form::Control("Plain", "TLabel", {0, 4, 10, 12}, "Plain"),
      small_form::Control("Field", "TEdit", {90, 0, 100, 20}, "field", 0),
      small_form::Control("Box", "TShape", {0, 30, 190, 44}, ""),
      small_form::Control("OnBox", "TLabel", {8, 36, 10, 12}, "Highlight"),
      small_form::Control("Cream", "TLabel", {8, 54, 10, 12}, "Cream"),
  };
  form.controls[3].color = clBtnHighlight;
  form.controls[4].color = clCream;
  return form;
}

std::string Describe(Rgb c) {
  return std::to_string(c.red) + "," + std::to_string(c.green) + "," + std::to_string(c.blue);
}

class ColorSchemeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    port_driver::ApplyColorScheme(kLight);
    form.Show();
    ASSERT_TRUE(port_driver::BringToFront(form));
  }
  void TearDown() override {
    form.Close();
    port_driver::RestoreColorScheme();
    port_driver::Settle();
  }

  // The control's rectangle in the window's client area.
  Rect InWindow(const char* name) const {
    const Rect bounds = form.FindControl(name)->BoundsRect();
    const Rect area = port_driver::ControlArea(form);
    return {area.left + bounds.left, area.top + bounds.top, bounds.width, bounds.height};
  }

  // The label's ground (its top right-hand pixel, above the caption's last
  // stroke) and whether its caption stands out on it: strokes drawn with
  // the text colour, smoothed at their edges, so some of its pixels at least
  // contrast 3:1 with the ground.
  void ExpectLabel(const char* name, Rgb ground) const {
    SCOPED_TRACE(name);
    const Rect r = InWindow(name);
    EXPECT_EQ(Describe(port_driver::PixelAt(form, {r.Right() - 1, r.top})), Describe(ground));
    int strokes = 0;
    for (int y = r.top; y < r.Bottom(); ++y) {
      for (int x = r.left; x < r.Right(); ++x)
        strokes += platform::ContrastRatio(port_driver::PixelAt(form, {x, y}), ground) >= 3;
    }
    EXPECT_GT(strokes, r.width * r.height / 30);
  }

  void ExpectWindow(const ColorScheme& scheme, Rgb highlight_ground) const {
    EXPECT_EQ(Describe(port_driver::PixelAt(form, {1, 1})), Describe(scheme.face)) << "the band";
    const Rect field = InWindow("Field");
    EXPECT_EQ(Describe(port_driver::PixelAt(form, {field.Right() - 6, field.top + field.height / 2})),
              Describe(scheme.window))
        << "the field's ground";
    ExpectLabel("Plain", scheme.face);
    ExpectLabel("OnBox", highlight_ground);
    ExpectLabel("Cream", kCream);
  }

  TForm form{nullptr, CreditForm(), {}, 96};
};

TEST_F(ColorSchemeTest, TheWindowFollowsEverySchemeAndTheCreditBoxStaysReadable) {
  {
    SCOPED_TRACE("light");
    port_driver::SaveGrab(form, "scheme-1-light");
    ExpectWindow(kLight, kLight.highlight);
  }
  {
    SCOPED_TRACE("dark: the highlight is dark, the box's white shows instead");
    port_driver::ApplyColorScheme(kDark);
    port_driver::SaveGrab(form, "scheme-2-dark");
    ExpectWindow(kDark, kWhite);
  }
  {
    SCOPED_TRACE("high contrast: white text on white and cream would vanish");
    port_driver::ApplyColorScheme(kHighContrast);
    port_driver::SaveGrab(form, "scheme-3-high-contrast");
    ExpectWindow(kHighContrast, kHighContrast.highlight);
  }
  {
    SCOPED_TRACE("another light one: the highlight shows again, as the scheme has it");
    port_driver::ApplyColorScheme(kWarmLight);
    port_driver::SaveGrab(form, "scheme-4-warm-light");
    ExpectWindow(kWarmLight, kWarmLight.highlight);
  }
}

TEST_F(ColorSchemeTest, AnOpenBoxFollowsTheScheme) {
  Rgb before{}, after{};
  const port_driver::BoxVisit visit =
      port_driver::VisitBox({.caption = "scheme", .text = "A box open while the scheme changes."}, [&] {
        before = port_driver::BoxPixelAt({2, 2});
        port_driver::ApplyColorScheme(kDark);
        after = port_driver::BoxPixelAt({2, 2});
        port_driver::ClickBoxButton();
      });
  ASSERT_TRUE(visit.found);
  EXPECT_EQ(Describe(before), Describe(kLight.face));
  EXPECT_EQ(Describe(after), Describe(kDark.face));
  EXPECT_EQ(Describe(port_driver::PixelAt(form, {1, 1})), Describe(kDark.face)) << "the window behind it too";
}

}  // namespace
