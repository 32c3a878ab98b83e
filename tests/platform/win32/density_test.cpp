// Each monitor's density: a window that the system tells it came onto a
// monitor of another density (WM_DPICHANGED, as Windows sends it when the
// window is dragged across or the monitor's scale changes) is laid out as a
// window built at that density would be: the font from the density, the
// controls' edges from the height of "0" in it, a label as large as its
// caption, an entry field a line of text high. It takes the position the
// system suggests and keeps the size its layout gives. Going back and forth
// leaves nothing drifted.
#include <windows.h>

#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "platform/edit.h"
#include "platform/form.h"
#include "platform/form_layout.h"
#include "platform/win32/native.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"
#include "tests/platform/win32/gui_test_support.h"

namespace {

struct Layout {
  int font_height = 0;
  int text_height = 0;
  std::vector<platform::Rect> bounds;
  platform::Rect control_area;
  bool operator==(const Layout&) const = default;
  friend void PrintTo(const Layout& l, std::ostream* os) {
    *os << "font " << l.font_height << ", \"0\" " << l.text_height << ", area " << l.control_area.width << "x"
        << l.control_area.height << ", controls";
    for (const platform::Rect& r : l.bounds)
      *os << " (" << r.left << "," << r.top << " " << r.width << "x" << r.height << ")";
  }
};

Layout LayoutOf(const TForm& form) {
  Layout layout{
      port_driver::FontHeight(form), port_driver::TextExtent(form, "0").height, {}, port_driver::ControlArea(form)};
  for (const TControl* control : form.Controls()) layout.bounds.push_back(control->BoundsRect());
  return layout;
}

HWND Window(const TForm& form) { return platform::win32::Window(form); }

void MoveToDensity(TForm& form, int density, RECT suggested) {
  SendMessageW(Window(form), WM_DPICHANGED, MAKEWPARAM(density, density), reinterpret_cast<LPARAM>(&suggested));
}

TEST(FormDensity, AWindowThatComesOntoAnotherDensityIsLaidOutAsOneBuiltThere) {
  const Layout at_96 = LayoutOf(TForm(nullptr, small_form::Description(), small_form::IgnoreGo(), 96));
  for (const int density : {120, 144, 192}) {
    const TForm built(nullptr, small_form::Description(), small_form::IgnoreGo(), density);
    TForm moved(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
    moved.Show();
    test_support::Pump(20);
    MoveToDensity(moved, density, {300, 200, 900, 700});
    test_support::Pump(20);
    EXPECT_EQ(moved.PixelsPerInch(), density);
    EXPECT_EQ(port_driver::FontHeight(moved), platform::ScaledFontHeight(small_form::Description().window, density));
    EXPECT_EQ(LayoutOf(moved), LayoutOf(built)) << "at " << density;
    EXPECT_GT(port_driver::ControlArea(moved).width, at_96.control_area.width) << "grown with the density";
    // The suggested position; the size the layout gives, not the suggested.
    RECT frame{};
    GetWindowRect(Window(moved), &frame);
    EXPECT_EQ(frame.left, 300);
    EXPECT_EQ(frame.top, 200);
    RECT client{};
    GetClientRect(Window(moved), &client);
    const platform::Rect area = port_driver::ControlArea(moved);
    EXPECT_EQ(client.right, area.width + 2 * moved.BorderWidth());
    EXPECT_EQ(client.bottom, area.height + 2 * moved.BorderWidth());
    // The entry fields draw in the new font.
    const HWND first = platform::win32::Window(*moved.FindControl("First"));
    LOGFONTW font{};
    GetObjectW(reinterpret_cast<HFONT>(SendMessageW(first, WM_GETFONT, 0, 0)), sizeof font, &font);
    EXPECT_EQ(-font.lfHeight, port_driver::FontHeight(moved));
  }
}

TEST(FormDensity, BackAndForthNothingDrifts) {
  TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
  form.Show();
  const Layout at_96 = LayoutOf(form);
  for (const int density : {120, 144, 168, 120}) MoveToDensity(form, density, {40, 40, 400, 300});
  MoveToDensity(form, 96, {40, 40, 400, 300});
  test_support::Pump(20);
  EXPECT_EQ(LayoutOf(form), at_96);
}

// What a user typed stays, and the focus stays where it was.
TEST(FormDensity, TheEntriesKeepTheirTextAndTheFocus) {
  TForm form(nullptr, small_form::Description(), small_form::IgnoreGo(), 96);
  form.Show();
  ASSERT_TRUE(test_support::BringToFront(Window(form)));
  TEdit* second = form.ControlNamed<TEdit>("Second");
  second->SetText("71.5");
  second->SetFocus();
  MoveToDensity(form, 144, {40, 40, 400, 300});
  test_support::Pump(20);
  EXPECT_EQ(second->Text(), "71.5");
  EXPECT_TRUE(second->Focused());
}

}  // namespace
