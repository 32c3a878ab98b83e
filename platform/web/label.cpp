#include "platform/label.h"

#include "platform/label_colors.h"
#include "platform/web/native.h"
#include "platform/web/page.h"

namespace {

std::unique_ptr<TControl::Impl> MakeLabel(TForm& owner, const platform::ControlDescription& description) {
  const int element =
      kt_control_create(platform::web::Element(owner), 3, description.name.c_str(), description.left, description.top,
                        description.width, description.height, "", description.accessible_name.c_str(), 0);
  kt_label_set_caption(element, description.text.data(), description.text.size());
  return std::make_unique<TControl::Impl>(TControl::Impl{element});
}

// The label's ground and text in the colours the rule gives them under the
// page's scheme (platform/label_colors.h).
void ApplyColors(const TLabel& label) {
  const platform::LabelColors colors = platform::CurrentLabelColors(label);
  kt_control_set_colors(platform::web::Element(label),
                        (colors.ground.red << 16) | (colors.ground.green << 8) | colors.ground.blue,
                        (colors.text.red << 16) | (colors.text.green << 8) | colors.text.blue);
}

}  // namespace

TLabel::TLabel(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeLabel(owner, description)) {
  // Its colours depend on what lies beneath it, known once it is a control of
  // its window.
  ApplyColors(*this);
}

void TLabel::SetCaption(std::string_view caption) {
  kt_label_set_caption(platform::web::Element(*this), caption.data(), caption.size());
  ApplyColors(*this);
  Owner().AdjustSize();
}
