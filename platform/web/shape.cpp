#include "platform/shape.h"

#include "platform/web/native.h"
#include "platform/web/page.h"

namespace {

// A box with a one-pixel black border inside its bounds (the page's style)
// around its fill.
std::unique_ptr<TControl::Impl> MakeShape(TForm& owner, const platform::ControlDescription& description) {
  const int element =
      kt_control_create(platform::web::Element(owner), 4, description.name.c_str(), description.left, description.top,
                        description.width, description.height, "", description.accessible_name.c_str(), 0);
  kt_control_set_colors(element,
                        platform::web::PageColor(description.color.value_or(TColor{Rgb{255, 255, 255}})).c_str(), "");
  return std::make_unique<TControl::Impl>(TControl::Impl{element});
}

}  // namespace

TShape::TShape(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeShape(owner, description)) {}
