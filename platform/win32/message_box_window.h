#pragma once
// The message box's window in the Win32 port, visible to the tests that
// look inside it while it is open. ShowMessageBox (platform/message_box.h)
// is the way to use it.

#include <windows.h>

#include <memory>
#include <vector>

#include "platform/message_box.h"
#include "platform/message_box_layout.h"
#include "platform/text_scroll.h"
#include "platform/win32/message_text.h"

namespace platform::win32 {

class MessageBoxWindow {
 public:
  // Measures and lays the box out for the monitor of `owner` (the window
  // that was active), and creates it, still hidden, owned by it.
  MessageBoxWindow(HWND owner, const MessageBoxContent& content);
  ~MessageBoxWindow();
  MessageBoxWindow(const MessageBoxWindow&) = delete;
  MessageBoxWindow& operator=(const MessageBoxWindow&) = delete;

  // Shows the box modally to the whole program and runs its loop until it
  // is closed or the application is told to quit.
  void Execute();
  // Ends the box: its button, Enter, Esc, the close box, the system's
  // close all come here.
  void End() { ended_ = true; }
  // Ended, though its loop may not have come round to closing it yet.
  bool Ended() const { return ended_; }

  const MessageBoxContent& Content() const { return content_; }
  const MessageBoxLayout& Layout() const { return layout_; }
  const MessageBoxMeasures& Measures() const { return measures_; }
  MessageText& Text() const { return *text_; }
  HWND Handle() const { return window_; }
  HWND TextWindow() const { return text_window_; }
  HWND Button() const { return button_; }
  HFONT Font() const { return font_; }

  // What the box's windows do with a message; the port's procedures call
  // these inside the error boundary.
  LRESULT HandleBoxMessage(UINT message, WPARAM wparam, LPARAM lparam);
  LRESULT HandleTextMessage(UINT message, WPARAM wparam, LPARAM lparam);
  // A key on the button: true when the box took it.
  bool HandleKey(WPARAM key);

 private:
  void Scroll(int request, int lines = 1);
  void ScrollTo(int position);
  // The text turned out taller or shorter where it was measured for
  // painting: the scroll bar follows.
  void TextHeightChanged(int height_before);
  // Where the text stands scrolled now.
  TextScroll Scrolled() const;

  MessageBoxContent content_;
  MessageBoxMeasures measures_;
  MessageBoxLayout layout_;
  HFONT font_ = nullptr;
  std::unique_ptr<MessageText> text_;
  HWND owner_ = nullptr;
  HWND window_ = nullptr;
  HWND text_window_ = nullptr;
  HWND button_ = nullptr;
  HICON icon_ = nullptr;
  int scroll_ = 0;  // pixels of the text scrolled away above
  bool ended_ = false;
};

// The box on screen that takes the input (the innermost when one opened
// over another), or null.
MessageBoxWindow* OpenMessageBoxWindow();
HWND OpenMessageBox();

}  // namespace platform::win32
