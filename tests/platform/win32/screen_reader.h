#pragma once
// A window read as a screen reader reads it: its client area's object asked
// for through the system's accessibility interface (the same thread's COM
// started first), and what that object says of itself.

#include <windows.h>

#include <oleacc.h>

#include <string>

namespace test_support {

// The client area's object of `window`; released on destruction.
class AccessibleClient {
 public:
  explicit AccessibleClient(HWND window);
  ~AccessibleClient();
  AccessibleClient(const AccessibleClient&) = delete;
  AccessibleClient& operator=(const AccessibleClient&) = delete;

  bool Found() const { return object_ != nullptr; }
  // What each question gave; an empty text or 0 where it failed.
  long Role() const;
  long State() const;
  std::wstring Name() const;
  std::wstring Value() const;
  HRESULT SetValue(const std::wstring& value) const;
  // The result of asking the role, as is (CO_E_OBJNOTCONNECTED once the
  // window is gone, say).
  HRESULT AskRole() const;

 private:
  IAccessible* object_ = nullptr;
};

// The caret's place on the screen as the system knows it, which its caret
// object reports to screen readers and magnifiers (wine has no such
// object); empty where `window` has no caret.
RECT CaretOnScreen(HWND window);

}  // namespace test_support
