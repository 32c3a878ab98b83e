#pragma once
// Which window a message box belongs to, and the window active again once it
// is closed, the same rule on every port. The box belongs to the program's
// window that is active, so that it comes up over what the user was working
// in, on its monitor; else to the main window while it shows; else to the
// application's own window, never seen (the program is starting, minimised
// or ending), so that the box still belongs to the program and not to the
// desktop. Once the box is closed, the window that was active when it
// opened is active again if it still shows, which gives the focus back to
// the control that had it (TForm::Activated).
//
// Each port supplies its windows' side of it (BoxWindowSystem) and shows the
// box itself.

#include <functional>

#include "platform/application.h"
#include "platform/form.h"

namespace platform {

// Each argument is a port's window, or none (null) where there is no such
// window: no active one, a main window that is hidden or not yet made.
template <typename Window>
Window BoxOwner(Window active, Window shown_main_window, Window application_window) {
  if (active) return active;
  if (shown_main_window) return shown_main_window;
  return application_window;
}

// What a port answers of its windows for a box.
template <typename Window>
struct BoxWindowSystem {
  std::function<Window()> active;                 // the program's active window, or none
  std::function<Window(const TForm&)> window_of;  // a form's window, or none before it is made
  std::function<bool(const Window&)> shows;       // shown on the screen (not hidden, not destroyed)
  std::function<void(const Window&)> activate;
  Window application = {};  // the application's own window; none where the port has none
};

template <typename Window>
Window BoxOwner(const BoxWindowSystem<Window>& system) {
  Window main = {};
  if (Application != nullptr && Application->MainForm() != nullptr) {
    Window window = system.window_of(*Application->MainForm());
    if (window && system.shows(window)) main = window;
  }
  return BoxOwner(system.active(), main, system.application);
}

// Runs a box: `show(owner)` shows it, belonging to BoxOwner, and returns
// once it is closed; then the window that was active when it opened is
// activated again, if it still shows and is not already.
template <typename Window, typename Show>
void RunOwnedBox(const BoxWindowSystem<Window>& system, Show&& show) {
  const Window was_active = system.active();
  show(BoxOwner(system));
  if (was_active && system.shows(was_active) && !(system.active() == was_active)) system.activate(was_active);
}

}  // namespace platform
