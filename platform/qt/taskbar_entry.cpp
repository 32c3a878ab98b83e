#include "platform/qt/taskbar_entry.h"

#include <QByteArray>
#include <QVariant>
#include <QWidget>
#include <QWindow>
#include <cstdlib>
#include <memory>

#include <xcb/xcb.h>

#include "platform/qt/x11.h"

namespace platform::qt {
namespace {

void Replace(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
             const QByteArray& value) {
  if (property == XCB_ATOM_NONE || type == XCB_ATOM_NONE) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, window, property, type, 8,
                      static_cast<std::uint32_t>(value.size()), value.constData());
}

bool IsLatin1(const QString& text) {
  for (const QChar c : text) {
    if (c.unicode() > 0xFF) return false;
  }
  return true;
}

bool HasState(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t states, xcb_atom_t state) {
  const xcb_get_property_cookie_t cookie = xcb_get_property(connection, 0, window, states, XCB_ATOM_ATOM, 0, 1024);
  const std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  if (reply == nullptr || reply->format != 32 || reply->type != XCB_ATOM_ATOM) return false;
  const auto* atoms = static_cast<const xcb_atom_t*>(xcb_get_property_value(reply.get()));
  const int count = xcb_get_property_value_length(reply.get()) / static_cast<int>(sizeof(xcb_atom_t));
  for (int i = 0; i < count; ++i) {
    if (atoms[i] == state) return true;
  }
  return false;
}

}  // namespace

void LabelTaskbarEntry(QWidget* window, const QString& label) {
  xcb_connection_t* connection = X11Connection();
  // Before Qt has made the native window there is nothing to label; the
  // caller comes back when the window is shown.
  const xcb_window_t id = NativeWindow(window);
  if (connection == nullptr || id == XCB_WINDOW_NONE) return;

  const xcb_atom_t utf8_string = AtomOf(X11Atom::kUtf8String);
  const xcb_atom_t net_wm_icon_name = AtomOf(X11Atom::kNetWmIconName);

  const QByteArray utf8 = label.toUtf8();
  // The ICCCM's own properties are Latin-1 STRINGs; a label beyond Latin-1
  // goes as UTF8_STRING, which every current taskbar reads.
  const bool latin1 = IsLatin1(label);
  const QByteArray text = latin1 ? label.toLatin1() : utf8;
  const xcb_atom_t text_type = latin1 ? static_cast<xcb_atom_t>(XCB_ATOM_STRING) : utf8_string;

  Replace(connection, id, XCB_ATOM_WM_ICON_NAME, text_type, text);
  Replace(connection, id, net_wm_icon_name, utf8_string, utf8);
  // WM_CLASS: instance name and class name, each ending in a zero byte.
  QByteArray wm_class = text;
  wm_class.append('\0').append(text).append('\0');
  Replace(connection, id, XCB_ATOM_WM_CLASS, XCB_ATOM_STRING, wm_class);
  xcb_flush(connection);
}

void SetIconImages(QWidget* window, std::span<const std::uint32_t> images) {
  xcb_connection_t* connection = X11Connection();
  const xcb_window_t id = NativeWindow(window);
  const xcb_atom_t net_wm_icon = AtomOf(X11Atom::kNetWmIcon);
  if (connection == nullptr || id == XCB_WINDOW_NONE || net_wm_icon == XCB_ATOM_NONE || images.empty()) return;
  // The images that fit one request, in 4-byte units beside the request's
  // own six.
  const std::size_t room = xcb_get_maximum_request_length(connection);
  std::size_t length = 0;
  while (length + 2 <= images.size()) {
    const std::size_t image = 2 + static_cast<std::size_t>(images[length]) * images[length + 1];
    if (length + image > images.size() || length + image + 6 > room) break;
    length += image;
  }
  if (length == 0) return;
  xcb_change_property(connection, XCB_PROP_MODE_REPLACE, id, net_wm_icon, XCB_ATOM_CARDINAL, 32,
                      static_cast<std::uint32_t>(length), images.data());
  xcb_flush(connection);
}

void KeepOffTaskbar(QWidget* window) {
  xcb_connection_t* connection = X11Connection();
  const xcb_window_t id = NativeWindow(window);
  if (connection == nullptr || id == XCB_WINDOW_NONE) return;

  const xcb_atom_t net_wm_state = AtomOf(X11Atom::kNetWmState);
  const xcb_atom_t skip_taskbar = AtomOf(X11Atom::kNetWmStateSkipTaskbar);
  if (net_wm_state == XCB_ATOM_NONE || skip_taskbar == XCB_ATOM_NONE) return;
  // A native window shown for the first time has no states of ours yet:
  // asking the server would only wait for it, behind everything sent
  // before (the icon's images).
  QWindow* handle = window->windowHandle();
  static const char kMarked[] = "kotorina_skip_taskbar_window";
  const bool shown_before = handle->property(kMarked).toUInt() == id;
  if (shown_before && HasState(connection, id, net_wm_state, skip_taskbar)) return;
  handle->setProperty(kMarked, static_cast<unsigned>(id));
  xcb_change_property(connection, XCB_PROP_MODE_APPEND, id, net_wm_state, XCB_ATOM_ATOM, 32, 1, &skip_taskbar);
  xcb_flush(connection);
}

}  // namespace platform::qt
