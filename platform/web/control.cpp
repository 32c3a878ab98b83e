#include "platform/control.h"

#include <map>
#include <string>
#include <variant>

#include "platform/colors.h"
#include "platform/web/native.h"
#include "platform/web/page.h"

namespace platform::web {
namespace {

std::map<int, TControl*>& Controls() {
  static std::map<int, TControl*> controls;
  return controls;
}

}  // namespace

TControl* ControlOf(int element) {
  const auto found = Controls().find(element);
  return found == Controls().end() ? nullptr : found->second;
}

void BindControl(int element, TControl* control) {
  if (control != nullptr) {
    Controls()[element] = control;
  } else {
    Controls().erase(element);
  }
}

std::string PageColor(Rgb color) {
  return "rgb(" + std::to_string(color.red) + "," + std::to_string(color.green) + "," + std::to_string(color.blue) +
         ")";
}

std::string PageColor(const TColor& color) {
  if (const auto* rgb = std::get_if<Rgb>(&color)) return PageColor(*rgb);
  return SystemColorKeyword(std::get<SystemColor>(color));
}

}  // namespace platform::web

TControl::TControl(TForm& owner, const platform::ControlDescription& description, bool windowed,
                   std::unique_ptr<Impl> impl)
    : owner_(owner), name_(description.name), windowed_(windowed), color_(description.color), impl_(std::move(impl)) {
  platform::web::BindControl(impl_->element, this);
}

TControl::~TControl() {
  owner_.ControlGone(*this);
  platform::web::BindControl(impl_->element, nullptr);
  kt_control_destroy(impl_->element);
}

platform::Rect TControl::BoundsRect() const {
  int bounds[4] = {};
  kt_control_get_bounds(impl_->element, bounds);
  return {bounds[0], bounds[1], bounds[2], bounds[3]};
}

void TControl::SetBoundsRect(const platform::Rect& bounds) {
  kt_control_set_bounds(impl_->element, bounds.left, bounds.top, bounds.width, bounds.height);
  owner_.AdjustSize();
}

bool TControl::Focused() const { return kt_control_focused(impl_->element) != 0; }

void TControl::SetFocus(platform::FocusEntry entry) {
  // The page selects a field's text on the way in unless told it is
  // restoring what the field had.
  kt_control_focus(impl_->element, entry == platform::FocusEntry::kOther ? 0 : 1);
}

bool TControl::CanTakeFocus() const { return windowed_ && kt_control_can_focus(impl_->element) != 0; }
