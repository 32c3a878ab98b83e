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

}  // namespace

namespace platform::web {

// A label on its window's colour takes the window's colours, which the
// browser keeps following the scheme; one with a colour of its own is
// painted in the colours the rule gives it under the scheme now
// (platform/label_colors.h), and again when the scheme changes.
void ApplyLabelColors(const TLabel& label) {
  if (!label.Color()) {
    kt_control_set_colors(Element(label), PageColor(label.Owner().Color()).c_str(),
                          PageColor(label.Owner().FontColor()).c_str());
    return;
  }
  const LabelColors colors = CurrentLabelColors(label);
  kt_control_set_colors(Element(label), PageColor(colors.ground).c_str(), PageColor(colors.text).c_str());
}

}  // namespace platform::web

TLabel::TLabel(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, false, MakeLabel(owner, description)) {
  // Its colours depend on what lies beneath it, known once it is a control of
  // its window.
  platform::web::ApplyLabelColors(*this);
}

void TLabel::SetCaption(std::string_view caption) {
  kt_label_set_caption(platform::web::Element(*this), caption.data(), caption.size());
  platform::web::ApplyLabelColors(*this);
  Owner().AdjustSize();
}
