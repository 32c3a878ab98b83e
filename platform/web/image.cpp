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
// once, the window's colour around it.
TImage::TImage(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeImage(owner, description)) {
  picture_.LoadFromTaggedData(description.picture);
  const int ground = platform::web::PageColor(owner.Color());
  if (picture_.Empty()) {
    kt_image_paint(platform::web::Element(*this), nullptr, 0, 0, ground);
    return;
  }
  const platform::Bitmap& bitmap = picture_.Graphic()->Bitmap();
  kt_image_paint(platform::web::Element(*this), bitmap.pixels.data(), bitmap.width, bitmap.height, ground);
}
