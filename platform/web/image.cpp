#include "platform/image.h"

#include "platform/web/native.h"
#include "platform/web/page.h"

namespace {

std::unique_ptr<TControl::Impl> MakeImage(TForm& owner, const platform::ControlDescription& description) {
  const int element =
      kt_control_create(platform::web::Element(owner), 5, description.name.c_str(), description.left, description.top,
                        description.width, description.height, "", description.accessible_name.c_str(), 0);
  return std::make_unique<TControl::Impl>(TControl::Impl{element});
}

}  // namespace

// A canvas keeps what is painted into it: the picture is decoded and painted
// once; around it the canvas shows the window's colour (its style).
TImage::TImage(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeImage(owner, description)) {
  picture_.LoadFromTaggedData(description.picture);
  kt_control_set_colors(platform::web::Element(*this), platform::web::PageColor(owner.Color()).c_str(), "");
  if (picture_.Empty()) return;
  const platform::Bitmap& bitmap = picture_.Graphic()->Bitmap();
  kt_image_paint(platform::web::Element(*this), bitmap.pixels.data(), bitmap.width, bitmap.height);
}
