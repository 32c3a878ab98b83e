#pragma once
// The port's own window classes, and the boundary that every window
// procedure and subclass procedure of the port runs its body inside: what
// escapes the body goes to the error report (platform/error_boundary.h) and
// the procedure returns normally, so no C++ exception ever unwinds through
// the system's frames.

#include <windows.h>

#include <exception>

#include "platform/error_boundary.h"

namespace platform::win32 {

// The module the port's windows belong to: the executable.
HINSTANCE Instance();

struct WindowClass {
  const wchar_t* name;
  WNDPROC procedure;
  UINT style = 0;
  // The system colour the class paints its background with (COLOR_...), or
  // -1 for a class that paints all of its client area itself.
  int background = -1;
};

// Registers the class the first time it is asked for; raises Exception
// with the system's reason when the system refuses it (another class of the
// same name in the process, say, or no window station to create windows
// in).
void EnsureWindowClass(const WindowClass& window_class);

// The port's classes, registered by the platform's start-up, so that a
// system that cannot have windows stops the program before anything shows
// (and by their first use, for the tests that need no start-up).
void RegisterApplicationClass();
void RegisterFormClass();
void RegisterMessageBoxClasses();

// Runs a message's handling; an error escaping it is reported and the
// message gets `on_error` as its result.
template <class Body>
LRESULT GuardedMessage(Body&& body, LRESULT on_error = 0) noexcept {
  try {
    return body();
  } catch (...) {
    ReportError(std::current_exception());
    return on_error;
  }
}

// The object a window of the port's classes stands for: handed to
// CreateWindowEx as its creation parameter and kept in the window.
void BindOnCreate(HWND window, UINT message, LPARAM lparam);
template <class T>
T* BoundObject(HWND window) {
  return reinterpret_cast<T*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace platform::win32
