#pragma once
// Which window a message box belongs to, the same rule on every port: the
// program's window that is active, so that the box comes up over what the
// user was working in, on its monitor, and that window is active again
// afterwards; else the main window while it shows; else the application's
// own window, never seen (the program is starting, minimised or ending), so
// that the box still belongs to the program and not to the desktop.

namespace platform {

// Each argument is a port's window, or none (null) where there is no such
// window: no active one, a main window that is hidden or not yet made.
template <typename Window>
Window BoxOwner(Window active, Window shown_main_window, Window application_window) {
  if (active) return active;
  if (shown_main_window) return shown_main_window;
  return application_window;
}

}  // namespace platform
