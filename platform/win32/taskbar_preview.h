#pragma once
// The picture the taskbar, Alt+Tab and Task View show for the program's one
// entry. The entry belongs to the application window, which has no size, so
// the system's own picture of it would be empty: the application window asks
// the desktop window manager to ask the program for its picture instead
// (an iconic thumbnail and live preview) and hands over the main window's.
// Minimise and restore still act on the program as a whole (the entry's
// window menu and buttons go to the application window as before).

#include <windows.h>

namespace platform::win32 {

// Has the window manager ask `application_window` for its pictures.
void OfferTaskbarPreview(HWND application_window);

// The picture changed (the window painted, the program minimized): the
// window manager asks again when it next shows it.
void InvalidateTaskbarPreview(HWND application_window);

// The main window's client area as the thumbnail: a 32-bit opaque
// top-down bitmap as large as fits within `most` with the window's
// proportions, never larger than the window. Null without a window. The
// caller deletes it.
HBITMAP TaskbarThumbnail(HWND main_window, SIZE most);

// The main window's client area at its own size, for the live preview,
// with where it stands relative to the application window's frame.
struct LivePreview {
  HBITMAP bitmap = nullptr;  // the caller deletes it
  POINT offset{0, 0};
};
LivePreview TaskbarLivePreview(HWND main_window, HWND application_window);

// The window manager's requests, handled for the application window: true
// when `message` was one of them.
bool HandleTaskbarPreviewMessage(HWND application_window, HWND main_window, UINT message, LPARAM lparam);

}  // namespace platform::win32
