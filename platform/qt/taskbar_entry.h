#pragma once
// The program's one taskbar entry. On X11 a taskbar labels an entry with the
// window's icon name and groups it by its class hint, while the title bar
// shows the window's name: so the icon name (WM_ICON_NAME, _NET_WM_ICON_NAME)
// and the class hint (WM_CLASS) carry the program's title and the name stays
// the window's own caption. The icon (_NET_WM_ICON) is the application icon
// at every size it is drawn at, written from pixels prepared once. Every
// other window of the program (a box, a dialog) asks the taskbar to leave it
// out.

#include <QString>
#include <cstdint>
#include <span>

class QWidget;

namespace platform::qt {

// Writes the label onto the window's native X11 window. Qt writes some of
// these properties itself when it creates or retitles a window, so the
// caller repeats this after every such event. Does nothing off X11.
void LabelTaskbarEntry(QWidget* window, const QString& label);

// Writes the window's icon images (_NET_WM_ICON): `images` is the
// property's value, for each image its width, its height and its pixels as
// 0xAARRGGBB, rows from the top. Images at the end that the server cannot
// take in one request are left out. Call it after Qt has made the native
// window and before the window is mapped (on QEvent::Show), where Qt has
// written its own icon. Does nothing off X11.
void SetIconImages(QWidget* window, std::span<const std::uint32_t> images);

// Adds _NET_WM_STATE_SKIP_TASKBAR to the window's states. Call it after Qt
// has made the native window and before the window is mapped (on
// QEvent::Show): the window manager reads the states when it maps the
// window, and Qt keeps what it finds there when it adds its own. The window
// manager removes the property when the window is withdrawn, so this is
// done on every Show; only a window shown before is asked which states it
// has already. Does nothing off X11.
void KeepOffTaskbar(QWidget* window);

}  // namespace platform::qt
