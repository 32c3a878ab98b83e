// The focus within a form as the system's messages carry it: how the focus
// change under way enters its control (the system's WM_SETFOCUS does not
// say), and key presses translated for the controls' common keys. The rules
// themselves are the form's (TForm::ControlEntered, platform/control_keys.h).

#include "platform/form.h"
#include "platform/win32/native.h"

namespace platform::win32 {
namespace {

FocusEntry focus_entry = FocusEntry::kOther;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

FocusEntry CurrentFocusEntry() { return focus_entry; }
void SetFocusEntry(FocusEntry entry) { focus_entry = entry; }

void FocusControl(TControl& control, FocusEntry entry) {
  HWND window = Window(control);
  if (window == nullptr) return;
  const FocusEntry previous = focus_entry;
  focus_entry = entry;
  ::SetFocus(window);
  focus_entry = previous;
}

void NoteFocus(TControl& control) { control.Owner().ControlEntered(control, focus_entry); }

KeyStroke StrokeOf(WPARAM key, LPARAM flags) {
  KeyStroke stroke;
  switch (key) {
    case VK_TAB:
      stroke.key = ControlKey::kTab;
      break;
    case VK_RETURN:
      stroke.key = ControlKey::kEnter;
      break;
    case VK_ESCAPE:
      stroke.key = ControlKey::kEscape;
      break;
    case VK_LEFT:
      stroke.key = ControlKey::kLeft;
      break;
    case VK_RIGHT:
      stroke.key = ControlKey::kRight;
      break;
    case VK_UP:
      stroke.key = ControlKey::kUp;
      break;
    case VK_DOWN:
      stroke.key = ControlKey::kDown;
      break;
    case VK_PRIOR:
      stroke.key = ControlKey::kPageUp;
      break;
    case VK_NEXT:
      stroke.key = ControlKey::kPageDown;
      break;
    case VK_HOME:
      stroke.key = ControlKey::kHome;
      break;
    case VK_END:
      stroke.key = ControlKey::kEnd;
      break;
    default:
      break;
  }
  stroke.shift = Held(VK_SHIFT);
  stroke.control = Held(VK_CONTROL);
  stroke.alt = Held(VK_MENU);
  stroke.repeated = (flags & (1 << 30)) != 0;
  return stroke;
}

}  // namespace platform::win32
