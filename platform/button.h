#pragma once
// A standard push button. A click, or Space or Enter while it has the focus,
// presses it; the arrow keys move the focus along the window's Tab cycle,
// Right and Down forwards, Left and Up backwards. It is never a window's
// default or cancel button.

#include <functional>
#include <string>

#include "platform/control.h"

class TButton : public TControl {
 public:
  using ClickHandler = std::function<void(TObject* sender)>;

  TButton(TForm& owner, const platform::ControlDescription& description);  // port

  void SetOnClick(ClickHandler handler) { on_click_ = std::move(handler); }

  // Presses the button: runs its click handler inside the error boundary, so
  // an error it raises goes to the error report and never into the toolkit.
  void Click();

 private:
  ClickHandler on_click_;
};
