#pragma once
// A window destroyed by another program (XDestroyWindow, as `xdotool
// windowclose` does) is closed as if the user had closed it: the main window
// ends the program as after a close, a box ends as cancelled. Qt itself
// ignores the destruction of its own windows on X11, and the program would
// go on without a window, forever.

namespace platform::qt {

// Watches the X11 events of the application from now on. Call once the Qt
// application exists; does nothing off X11.
void CloseWindowsDestroyedByOthers();

}  // namespace platform::qt
