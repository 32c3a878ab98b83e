#include "platform/qt/empty_caption.h"

#include <QWidget>

#include <xcb/xcb.h>

#include "platform/qt/x11.h"

namespace platform::qt {

void KeepEmptyCaptionEmpty(QWidget* window) {
  if (window == nullptr || !window->windowTitle().isEmpty()) return;
  xcb_connection_t* connection = X11Connection();
  const xcb_window_t id = NativeWindow(window);
  if (connection == nullptr || id == XCB_WINDOW_NONE) return;
  const xcb_atom_t net_wm_name = AtomOf(X11Atom::kNetWmName);
  const xcb_atom_t utf8_string = AtomOf(X11Atom::kUtf8String);
  if (net_wm_name == XCB_ATOM_NONE || utf8_string == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, net_wm_name, utf8_string, 8, 0, nullptr);
  xcb_flush(connection);
}

}  // namespace platform::qt
