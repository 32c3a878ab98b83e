#pragma once
// What a window of one of our own classes tells a screen reader. The
// system's proxy works out a window's place, focus, parent and name, but it
// knows the role and value only of the system's own classes: to it, our
// entry field and the box's text are a bare client area. Such a window
// answers WM_GETOBJECT with an object that asks the proxy for all the rest
// and says itself what it is: its role, its value, its state.
//
// The object asks the window, not a C++ object, on every question, so a
// screen reader that keeps it after the window is gone gets "not
// connected", never a dangling pointer.

#include <windows.h>

#include <string>
#include <string_view>

namespace platform::win32 {

// What one kind of window says of itself; a null function leaves the
// question to the system's proxy.
struct AccessibleKind {
  long role;
  // The name where the proxy's (the window's text, with '&' taken as a
  // mnemonic) is not it.
  std::wstring (*name)(HWND window) = nullptr;
  // The value of a window that has one (an entry field's text).
  std::wstring (*value)(HWND window) = nullptr;
  // Sets the value as a user's edit would; false where it cannot be.
  bool (*set_value)(HWND window, std::wstring_view value) = nullptr;
  // The state, from the proxy's (focused, focusable, unavailable...).
  long (*state)(HWND window, long proxy_state) = nullptr;
};

// Answers WM_GETOBJECT for `window`: for its client area the object of
// `kind` (which lives as long as the program); otherwise, or where the
// object cannot be handed over, what the system's default answers.
LRESULT AnswerAccessibleObject(HWND window, WPARAM wparam, LPARAM lparam, const AccessibleKind& kind);

// The box's message text: static text whose name is the message as it
// stands.
extern const AccessibleKind kStaticTextKind;

}  // namespace platform::win32
