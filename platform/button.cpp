#include "platform/button.h"

#include "platform/error_boundary.h"

void TButton::Click() {
  if (on_click_) platform::Guarded([this] { on_click_(this); });
}
