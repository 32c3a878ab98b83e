#include "platform/control_keys.h"

#include "platform/button.h"
#include "platform/edit.h"
#include "platform/form.h"

namespace platform {

bool TakeKey(TControl& control, const KeyStroke& stroke) {
  const bool field = dynamic_cast<TEdit*>(&control) != nullptr;
  if (field && (stroke.key == ControlKey::kEnter || stroke.key == ControlKey::kEscape)) return true;
  if (stroke.control || stroke.alt) return false;
  TForm& form = control.Owner();
  if (stroke.key == ControlKey::kTab) {
    form.FocusNeighbour(control, !stroke.shift);
    return true;
  }
  if (auto* button = dynamic_cast<TButton*>(&control)) {
    switch (stroke.key) {
      case ControlKey::kEnter:
        if (!stroke.repeated) button->Click();
        return true;
      case ControlKey::kRight:
      case ControlKey::kDown:
        form.FocusNeighbour(control, true);
        return true;
      case ControlKey::kLeft:
      case ControlKey::kUp:
        form.FocusNeighbour(control, false);
        return true;
      default:
        return false;
    }
  }
  return false;
}

}  // namespace platform
