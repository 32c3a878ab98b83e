#include "platform/button.h"

#include <windows.h>

#include <commctrl.h>

#include "platform/win32/native.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace {

constexpr UINT_PTR kSubclass = 1;

// The system's push button: a click or Space presses it (the system's own
// handling, reported to the form as BN_CLICKED); Enter, Tab and the arrow
// keys do what they do on every port's button (platform/control_keys.h).
LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  return platform::win32::GuardedMessage([&]() -> LRESULT {
    TControl* control = platform::win32::ControlOf(window);
    switch (message) {
      case WM_SETFOCUS: {
        const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
        if (control != nullptr) platform::win32::NoteFocus(*control);
        return result;
      }
      case WM_KEYDOWN:
        if (control != nullptr && platform::TakeKey(*control, platform::win32::StrokeOf(wparam, lparam))) return 0;
        break;
      case WM_CHAR:
        if (wparam == L'\t' || wparam == L'\r' || wparam == L'\n' || wparam == 0x1B) return 0;
        break;
      case WM_NCDESTROY:
        RemoveWindowSubclass(window, ButtonProcedure, kSubclass);
        break;
      default:
        break;
    }
    return DefSubclassProc(window, message, wparam, lparam);
  });
}

std::unique_ptr<TControl::Impl> MakeButton(TForm& owner, const platform::ControlDescription& description) {
  TForm::Impl& form = owner.GetImpl();
  const int border = owner.BorderWidth();
  HWND window = CreateWindowExW(0, L"BUTTON", platform::win32::Widen(description.text).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON, border + description.left,
                                border + description.top, description.width, description.height, form.window, nullptr,
                                platform::win32::Instance(), nullptr);
  if (window == nullptr) throw Exception("The button " + description.name + " cannot be created");
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
  SetWindowSubclass(window, ButtonProcedure, kSubclass, 0);
  auto impl = std::make_unique<TControl::Impl>();
  impl->window = window;
  return impl;
}

}  // namespace

TButton::TButton(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeButton(owner, description)) {}
