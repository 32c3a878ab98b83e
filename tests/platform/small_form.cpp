#include "tests/platform/small_form.h"

#include "tests/platform/port_driver.h"

namespace small_form {

platform::ControlDescription Control(const char* name, const char* class_name, platform::Rect bounds, const char* text,
                                     std::optional<int> tab_order) {
  platform::ControlDescription control;
  control.name = name;
  control.class_name = class_name;
  control.left = bounds.left;
  control.top = bounds.top;
  control.width = bounds.width;
  control.height = bounds.height;
  control.text = text;
  control.tab_order = tab_order;
  return control;
}

namespace {

platform::FormDescription Frame() {
  platform::FormDescription form;
  form.name = "Small";
  form.window.caption = "small";
  form.window.left = 40;
  form.window.top = 40;
  form.window.auto_size = true;
  form.window.border_width = 5;
  form.window.font.name = "IPAPGothic";
  form.window.font.height = -12;
  return form;
}

}  // namespace

int RealTextHeight() {
  // The font does not depend on the designed height: any will do to ask.
  static const int height = [] {
    platform::FormDescription probe = Frame();
    probe.window.text_height = 12;
    const TForm form(nullptr, probe, {}, 96);
    return port_driver::TextExtent(form, "0").height;
  }();
  return height;
}

platform::FormDescription Description() {
  platform::FormDescription form = Frame();
  form.window.text_height = RealTextHeight();
  form.controls = {
      Control("First", "TEdit", {10, 0, 60, 20}, "one", 0),
      Control("Second", "TEdit", {10, 30, 60, 20}, "two", 2),
      Control("Caption", "TLabel", {80, 4, 10, 12}, "Caption"),
      Control("Go", "TButton", {80, 30, 70, 25}, "Go", 1),
  };
  form.controls[3].on_click = "GoClick";
  return form;
}

const platform::HandlerTable& IgnoreGo() {
  static const platform::HandlerTable handlers = {{"GoClick", [](TObject*) {}}};
  return handlers;
}

}  // namespace small_form
