#pragma once
// What the Win32 port's window tests share: the message pump, real input
// through SendInput (as the keyboard and the mouse give it, modifier state
// and all), a window's pixels, the clipboard, actions run from inside a
// modal loop, and the error report collected. The tests run under wine on
// an X server of their own (tests/lib/wine-run-display).

#include <windows.h>

#include <chrono>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/error_boundary.h"

namespace test_support {

// Dispatches the messages that come in for `milliseconds`.
void Pump(int milliseconds = 50);
// Dispatches messages until `condition` holds; false when it never does.
bool PumpUntil(const std::function<bool()>& condition, int milliseconds = 5000);

// A key pressed and released with the modifiers held, as the keyboard sends
// it (`extended` for the keys of the extended set, such as the keypad's
// Enter); then the messages are dispatched.
void PressKey(WORD key, const std::vector<WORD>& modifiers = {}, bool extended = false);
// The same key sent without dispatching anything: the loop that runs then
// (the system's own message box's, say, whose keys its dialog loop turns
// into commands) takes it.
void SendKey(WORD key, const std::vector<WORD>& modifiers = {});
// Characters typed, as an input method would send them.
void Type(std::wstring_view text);
// A left click at (x, y) of the window's client area, with the modifiers
// held.
void LeftClick(HWND window, int x, int y, std::initializer_list<WORD> modifiers = {});

// The colour of a pixel of the window's client area as it is drawn now.
COLORREF PixelAt(HWND window, int x, int y);

// The clipboard's text (CF_UNICODETEXT) in UTF-8; "" when it holds none.
std::string ClipboardText();

// Runs `action` from the message loop once `ready` holds (polled from a
// timer), whatever loop is running then: a message box's, say. The id
// cancels it.
UINT_PTR WhenReady(std::function<bool()> ready, std::function<void()> action);
void Cancel(UINT_PTR when_ready);

// The activation and focus a test starts from: the window in front.
bool BringToFront(HWND window);

// Collects the messages of the errors reported while it lives.
class ReportedErrors {
 public:
  ReportedErrors();
  ~ReportedErrors();
  const std::vector<std::string>& Messages() const { return messages_; }

 private:
  std::vector<std::string> messages_;
  platform::ErrorReporter previous_;
};

// UTF-16 and UTF-8.
std::wstring Wide(std::string_view utf8);
std::string Utf8(std::wstring_view wide);

}  // namespace test_support
