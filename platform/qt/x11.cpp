#include "platform/qt/x11.h"

#include <QGuiApplication>
#include <QWidget>
#include <QWindow>
#include <array>
#include <cstdlib>
#include <cstring>

namespace platform::qt {
namespace {

constexpr const char* kAtomNames[] = {
    "UTF8_STRING", "_NET_WM_NAME", "_NET_WM_ICON_NAME", "_NET_WM_ICON", "_NET_WM_STATE", "_NET_WM_STATE_SKIP_TASKBAR",
};
constexpr std::size_t kAtomCount = std::size(kAtomNames);

// Each atom: asked for (its cookie), then known. The server is the same for
// the whole process, and so are its atoms.
struct KnownAtoms {
  xcb_connection_t* connection = nullptr;
  std::array<xcb_intern_atom_cookie_t, kAtomCount> cookies{};
  std::array<xcb_atom_t, kAtomCount> atoms{};
  std::array<bool, kAtomCount> asked{};
  std::array<bool, kAtomCount> known{};
};

KnownAtoms& Atoms() {
  static KnownAtoms atoms;
  return atoms;
}

void Ask(KnownAtoms& atoms, std::size_t i) {
  atoms.cookies[i] =
      xcb_intern_atom(atoms.connection, 0, static_cast<std::uint16_t>(std::strlen(kAtomNames[i])), kAtomNames[i]);
  atoms.asked[i] = true;
}

}  // namespace

xcb_connection_t* X11Connection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 != nullptr ? x11->connection() : nullptr;
}

xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name) {
  const xcb_intern_atom_cookie_t cookie =
      xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name);
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, cookie, nullptr);
  if (reply == nullptr) return XCB_ATOM_NONE;
  const xcb_atom_t atom = reply->atom;
  std::free(reply);
  return atom;
}

void PrefetchAtoms() {
  KnownAtoms& atoms = Atoms();
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr || atoms.connection == connection) return;
  atoms = KnownAtoms{};
  atoms.connection = connection;
  for (std::size_t i = 0; i < kAtomCount; ++i) Ask(atoms, i);
  xcb_flush(connection);
}

xcb_atom_t AtomOf(X11Atom atom) {
  KnownAtoms& atoms = Atoms();
  xcb_connection_t* connection = X11Connection();
  if (connection == nullptr) return XCB_ATOM_NONE;
  if (atoms.connection != connection) {
    atoms = KnownAtoms{};
    atoms.connection = connection;
  }
  const auto i = static_cast<std::size_t>(atom);
  if (!atoms.known[i]) {
    if (!atoms.asked[i]) Ask(atoms, i);
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(connection, atoms.cookies[i], nullptr);
    atoms.atoms[i] = reply != nullptr ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
    std::free(reply);
    atoms.known[i] = true;
  }
  return atoms.atoms[i];
}

xcb_window_t NativeWindow(const QWidget* window) {
  if (window == nullptr || !window->isWindow()) return XCB_WINDOW_NONE;
  const QWindow* handle = window->windowHandle();
  if (handle == nullptr || handle->handle() == nullptr) return XCB_WINDOW_NONE;
  return static_cast<xcb_window_t>(handle->winId());
}

}  // namespace platform::qt
