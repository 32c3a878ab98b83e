#pragma once
// A window with an empty caption has an empty title bar. For such a window
// Qt writes the application's name into _NET_WM_NAME (the name window
// managers show) as a fallback, while WM_NAME holds the empty caption; this
// writes _NET_WM_NAME empty again.

class QWidget;

namespace platform::qt {

// Call after Qt has made the native window and before it is mapped
// (QEvent::Show), and after every change of caption
// (QEvent::WindowTitleChange, which comes after Qt has written the name).
// Does nothing for a caption that is not empty, or off X11.
void KeepEmptyCaptionEmpty(QWidget* window);

}  // namespace platform::qt
