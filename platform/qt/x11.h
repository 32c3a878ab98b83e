#pragma once
// What the Qt port writes or reads on X11 itself, beyond what Qt does: the
// connection Qt has, atoms, and the native window of a widget.

#include <xcb/xcb.h>

class QWidget;

namespace platform::qt {

// Qt's connection to the X server; null on any other platform.
xcb_connection_t* X11Connection();

// The atom of that name, XCB_ATOM_NONE if the server gives none. Waits for
// the server's answer.
xcb_atom_t InternAtom(xcb_connection_t* connection, const char* name);

// The atoms the port writes with. They are asked of the server all at once
// and without waiting for the answers (PrefetchAtoms, at start-up), so that
// the answers are in by the time the first window needs them.
enum class X11Atom {
  kUtf8String,
  kNetWmName,
  kNetWmIconName,
  kNetWmIcon,
  kNetWmState,
  kNetWmStateSkipTaskbar,
};
void PrefetchAtoms();
// XCB_ATOM_NONE off X11, or if the server gives none.
xcb_atom_t AtomOf(X11Atom atom);

// The X11 window of a top-level widget; XCB_WINDOW_NONE before Qt has made
// it (a widget never shown) or off X11.
xcb_window_t NativeWindow(const QWidget* window);

}  // namespace platform::qt
