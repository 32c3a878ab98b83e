// The form builder on every port: the scaling rule on every edge, the names
// kept for screen readers, the controls found by name and class, and the
// descriptions it refuses without leaving a window behind.
#include <gtest/gtest.h>

#include "base/exception.h"
#include "platform/edit.h"
#include "platform/form.h"
#include "platform/form_layout.h"
#include "tests/platform/port_driver.h"
#include "tests/platform/small_form.h"

namespace {

using platform::FormDescription;
using platform::Rect;
using small_form::IgnoreGo;

TEST(FormBuilder, ScalesEveryEdgeOnlyWhenTheTextHeightDiffers) {
  // Designed for characters 5 pixels high: every edge, not every size, is
  // scaled by the real height over 5, so neighbours that touched still touch.
  FormDescription tiny = small_form::Description();
  tiny.window.text_height = 5;
  const int real = small_form::RealTextHeight();
  ASSERT_NE(real, 5);
  const TForm scaled(nullptr, tiny, IgnoreGo(), 96);
  const auto edge = [&](int designed) { return platform::MulDiv(designed, real, 5); };
  EXPECT_EQ(scaled.FindControl("Go")->BoundsRect(),
            (Rect{edge(80) - edge(10), edge(30), edge(150) - edge(80), edge(55) - edge(30)}));
  // An entry field's height follows its font, not the scaling.
  const Rect first = scaled.FindControl("First")->BoundsRect();
  EXPECT_EQ(first.TopLeft(), (platform::Point{0, 0}));
  EXPECT_EQ(first.width, edge(70) - edge(10));
}

TEST(FormBuilder, KeepsTheAccessibleName) {
  FormDescription form = small_form::Description();
  form.controls[0].accessible_name = "Score 1";
  const TForm built(nullptr, form, IgnoreGo(), 96);
  EXPECT_EQ(port_driver::AccessibleName(*built.FindControl("First")), "Score 1");
  EXPECT_EQ(port_driver::AccessibleName(*built.FindControl("Second")), "");
}

TEST(FormBuilder, RefusesUnknownClassesHandlersAndDensities) {
  const auto build = [](const FormDescription& description, const platform::HandlerTable& handlers, int dpi = 96) {
    TForm form(nullptr, description, handlers, dpi);
  };
  FormDescription unknown_class = small_form::Description();
  unknown_class.controls[2].class_name = "TTrackBar";
  EXPECT_THROW(build(unknown_class, IgnoreGo()), Exception);

  EXPECT_THROW(build(small_form::Description(), {}), Exception) << "a handler that does not exist";

  FormDescription handler_on_a_label = small_form::Description();
  handler_on_a_label.controls[2].on_click = "GoClick";
  EXPECT_THROW(build(handler_on_a_label, IgnoreGo()), Exception);

  FormDescription no_text_height = small_form::Description();
  no_text_height.window.text_height = 0;
  EXPECT_THROW(build(no_text_height, IgnoreGo()), Exception);
  FormDescription no_density = small_form::Description();
  no_density.window.pixels_per_inch = 0;
  EXPECT_THROW(build(no_density, IgnoreGo()), Exception);
  EXPECT_THROW(build(small_form::Description(), IgnoreGo(), 0), Exception);

  const int windows = port_driver::FormWindowCount();
  EXPECT_THROW(build(unknown_class, IgnoreGo()), Exception);
  EXPECT_EQ(port_driver::FormWindowCount(), windows) << "a refused window leaves nothing behind";
}

TEST(FormBuilder, ControlNamedRefusesAMissingNameOrAnotherClass) {
  const TForm form(nullptr, small_form::Description(), IgnoreGo(), 96);
  EXPECT_NE(form.ControlNamed<TEdit>("First"), nullptr);
  EXPECT_THROW(form.ControlNamed<TEdit>("Go"), Exception);
  EXPECT_THROW(form.ControlNamed<TEdit>("Nothing"), Exception);
  EXPECT_EQ(form.FindControl("Nothing"), nullptr);
  EXPECT_EQ(form.Controls().size(), 4u);
  EXPECT_EQ(form.Controls()[2]->Name(), "Caption");
  EXPECT_FALSE(form.Controls()[2]->Windowed());
  EXPECT_TRUE(form.Controls()[3]->Windowed());
}

}  // namespace
