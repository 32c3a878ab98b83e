#pragma once
// The frame a window manager draws around the program's windows, as last
// seen. Asking Qt for a window's frame asks the X server (up to three round
// trips, after every move); a window not yet framed takes this instead: the
// same window manager draws the same frame around the next window. None
// until a window has been framed, and none without a window manager.

#include <QMargins>

namespace platform::qt {

inline QMargins& LastFrameSeen() {
  static QMargins frame;
  return frame;
}

}  // namespace platform::qt
