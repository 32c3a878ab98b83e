#include "platform/button.h"

#include "platform/error_boundary.h"
#include "platform/phase_marks.h"

void TButton::Click() {
  platform::MarkPhase("click");
  if (on_click_) platform::Guarded([this] { on_click_(this); });
}
