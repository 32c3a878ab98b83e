#include "platform/form.h"

#include <algorithm>
#include <utility>

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form_layout.h"
#include "platform/image.h"
#include "platform/label.h"
#include "platform/phase_marks.h"
#include "platform/shape.h"

namespace {

using platform::ControlDescription;
using platform::FormDescription;
using platform::HandlerTable;

void RefuseHandler(const ControlDescription& description) {
  if (!description.on_click.empty())
    throw Exception("The control " + description.name + " of class " + description.class_name +
                    " has no click event for the handler " + description.on_click);
}

const platform::EventHandler& FindHandler(const HandlerTable& handlers, std::string_view name) {
  const auto found = handlers.find(name);
  if (found == handlers.end()) throw Exception("The handler " + std::string(name) + " does not exist");
  return found->second;
}

// The control classes a description may name.
std::unique_ptr<TControl> CreateControl(TForm& form, const ControlDescription& description,
                                        const HandlerTable& handlers) {
  const std::string_view name = description.class_name;
  if (name == "TButton") {
    auto button = std::make_unique<TButton>(form, description);
    if (!description.on_click.empty()) button->SetOnClick(FindHandler(handlers, description.on_click));
    return button;
  }
  RefuseHandler(description);
  if (name == "TEdit") return std::make_unique<TEdit>(form, description);
  if (name == "TLabel") return std::make_unique<TLabel>(form, description);
  if (name == "TShape") return std::make_unique<TShape>(form, description);
  if (name == "TImage") return std::make_unique<TImage>(form, description);
  throw Exception("The control class " + description.class_name + " is not registered");
}

}  // namespace

void TForm::Build(const FormDescription& description, const HandlerTable& handlers, int pixels_per_inch) {
  const platform::WindowDescription& window = description.window;
  if (window.pixels_per_inch <= 0 || window.text_height <= 0 || pixels_per_inch <= 0)
    throw Exception("The window " + description.name + " has no valid design density");
  color_ = window.color;
  font_color_ = window.font.color;
  pixels_per_inch_ = pixels_per_inch;
  designed_window_ = window;
  designed_controls_ = description.controls;
  MakeWindow(window, pixels_per_inch);
  platform::MarkPhase("form_window");
  CreateControls(description, handlers);
  platform::MarkPhase("form_controls");
  BuildTabOrder(description);
  ArrangeControls();
  AdjustSize();
  platform::MarkPhase("form_arranged");
}

void TForm::CreateControls(const FormDescription& description, const HandlerTable& handlers) {
  const int text_height = TextHeight();
  for (const ControlDescription& control : description.controls) {
    // Every control is built at its bounds scaled to the real text height.
    ControlDescription scaled = control;
    const platform::Rect bounds = platform::ScaledBounds(control, text_height, description.window.text_height);
    scaled.left = bounds.left;
    scaled.top = bounds.top;
    scaled.width = bounds.width;
    scaled.height = bounds.height;
    owned_controls_.push_back(CreateControl(*this, scaled, handlers));
    controls_.push_back(owned_controls_.back().get());
  }
}

void TForm::BuildTabOrder(const FormDescription& description) {
  std::vector<std::pair<int, TControl*>> ordered;
  for (std::size_t i = 0; i < description.controls.size(); ++i) {
    if (description.controls[i].tab_order) ordered.emplace_back(*description.controls[i].tab_order, controls_[i]);
  }
  std::stable_sort(ordered.begin(), ordered.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& entry : ordered) tab_order_.push_back(entry.second);
}

TControl* TForm::FindControl(std::string_view name) const {
  for (TControl* control : controls_) {
    if (control->Name() == name) return control;
  }
  return nullptr;
}

void TForm::AdjustSize() {
  if (!auto_size_ || adjusting_) return;
  adjusting_ = true;
  std::vector<platform::Rect> bounds;
  for (const TControl* control : controls_) bounds.push_back(control->BoundsRect());
  const platform::Rect extents = platform::Extents(bounds);
  // The controls start at the client area's top-left corner.
  if (extents.left != 0 || extents.top != 0) {
    for (TControl* control : controls_) {
      platform::Rect moved = control->BoundsRect();
      moved.left -= extents.left;
      moved.top -= extents.top;
      control->SetBoundsRect(moved);
    }
  }
  SetControlAreaSize(extents.Extent());
  adjusting_ = false;
}

bool TForm::Activated() {
  if (!activated_) {
    activated_ = true;
    if (active_control_ == nullptr) {
      for (TControl* control : tab_order_) {
        if (control->CanTakeFocus()) {
          control->SetFocus();
          return true;
        }
      }
      return false;
    }
  }
  return GiveFocusBack();
}

bool TForm::GiveFocusBack() {
  if (active_control_ == nullptr || !active_control_->CanTakeFocus()) return false;
  if (!active_control_->Focused()) active_control_->SetFocus(platform::FocusEntry::kWindowReturns);
  return true;
}

void TForm::ControlEntered(TControl& control, platform::FocusEntry entry) {
  active_control_ = &control;
  if (entry != platform::FocusEntry::kOther) return;
  if (auto* edit = dynamic_cast<TEdit*>(&control)) edit->SelectAll();
}

void TForm::ControlGone(const TControl& control) {
  if (active_control_ == &control) active_control_ = nullptr;
}

void TForm::FocusNeighbour(const TControl& from, bool forward) {
  const std::size_t count = tab_order_.size();
  if (count == 0) return;
  const auto at = std::find(tab_order_.begin(), tab_order_.end(), &from);
  std::size_t index =
      at == tab_order_.end() ? (forward ? count - 1 : 0) : static_cast<std::size_t>(at - tab_order_.begin());
  for (std::size_t step = 0; step < count; ++step) {
    index = forward ? (index + 1) % count : (index + count - 1) % count;
    if (tab_order_[index]->CanTakeFocus()) {
      tab_order_[index]->SetFocus();
      return;
    }
  }
}
