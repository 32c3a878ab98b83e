// The focus within a form: the Tab cycle, the control given back when the
// form is activated again, and why a control is getting the focus, which
// decides whether an entry field selects its text.

#include <algorithm>

#include "platform/form.h"
#include "platform/win32/native.h"

namespace platform::win32 {
namespace {

FocusCause focus_cause = FocusCause::kOther;

}  // namespace

FocusCause CurrentFocusCause() { return focus_cause; }
void SetFocusCause(FocusCause cause) { focus_cause = cause; }

void FocusControl(TControl& control, FocusCause cause) {
  HWND window = Window(control);
  if (window == nullptr) return;
  const FocusCause previous = focus_cause;
  focus_cause = cause;
  ::SetFocus(window);
  focus_cause = previous;
}

void FocusNeighbour(TControl& from, bool forward) { from.Owner().FocusNeighbour(from, forward); }

void NoteFocus(TControl& control) { control.Owner().GetImpl().active_control = &control; }

}  // namespace platform::win32
