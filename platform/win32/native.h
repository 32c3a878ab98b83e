#pragma once
// The Win32 port's native counterparts of the neutral classes, for the
// port's own files and for the tests that look inside it. Nothing outside
// platform/win32/ and the tests includes this.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/control_keys.h"
#include "platform/form.h"

// A windowed control (an entry field, a button) is a child window of the
// system's own class, subclassed; a painted one (a label, a shape, a
// picture) has no window and is drawn by its form, in creation order.
struct TControl::Impl {
  HWND window = nullptr;
  // A painted control's place in the control area.
  platform::Rect bounds;
  // Paints a painted control with its top-left corner at (x, y) of the
  // device context.
  std::function<void(HDC dc, int x, int y)> paint;
  // A painted control's caption and its own colour (none: its window's).
  std::wstring caption;
  std::optional<TColor> color;
  std::string accessible_name;
  // A windowed control that keeps colours of its own takes up those of a
  // changed scheme; none: it reads them as it paints.
  std::function<void()> follow_scheme;
};

// A form is a top-level window of the port's own class. Its controls lie in
// the area inside the border band.
struct TForm::Impl {
  HWND window = nullptr;
  DWORD style = 0;
  DWORD ex_style = 0;
  HFONT font = nullptr;
  int font_height = 0;
  COLORREF color = 0;
  COLORREF text_color = 0;
  HBRUSH brush = nullptr;
  // On a display of 256 colours or fewer (platform/win32/palette.h): the
  // palette of the form's colours and pictures.
  bool palettized = false;
  HPALETTE palette = nullptr;
  platform::Size control_area;
  // The frame's one size once the window fits its controls; 0 x 0 while it
  // may take any.
  SIZE fixed_frame{0, 0};
  // The state asked for before the window was first shown.
  platform::WindowState state_before_shown = platform::WindowState::kNormal;
  bool shown = false;
};

// The application object's window: hidden from sight (no size), it carries
// the program's one taskbar entry with the title and the icon, and owns the
// main window, which so has no entry of its own.
struct TApplication::Impl {
  HWND window = nullptr;
  HICON big_icon = nullptr;
  HICON small_icon = nullptr;
  bool owns_big_icon = false;
  // The program's windows hidden while it is minimized, in the order they
  // come back (bottom first).
  std::vector<HWND> hidden_while_minimized;
  bool minimized = false;
};

namespace platform::win32 {

inline HWND Window(const TControl& control) { return control.GetImpl().window; }
inline HWND Window(const TForm& form) { return form.GetImpl().window; }

// The neutral control a window stands for; null for any other.
TControl* ControlOf(HWND window);
// Ties a window to the neutral control it stands for; null unties it.
void Bind(HWND window, TControl* control);

// Gives `control` the focus, entered as `entry` says.
void FocusControl(TControl& control, FocusEntry entry);
// How the focus change under way enters its control (kOther when none of
// ours is under way): the system's focus messages do not tell.
FocusEntry CurrentFocusEntry();
void SetFocusEntry(FocusEntry entry);

// A key press as the controls' common keys see it (platform/control_keys.h).
KeyStroke StrokeOf(WPARAM key, LPARAM flags);

// A windowed control got the focus: its form is told, with how.
void NoteFocus(TControl& control);

// A control's bounds changed: its form repaints and fits itself again.
void BoundsChanged(TControl& control, const platform::Rect& old_bounds);

// The application window, or null before the application object exists.
HWND ApplicationWindow();
// Whether the program is minimized as a whole (only the taskbar entry).
bool ProgramMinimized();
// Minimizes the program as a whole: its windows hidden, the taskbar entry
// minimized; with `activate` false nothing else is activated.
void MinimizeProgram(bool activate);
// Brings the windows back, the main window in front with its focus.
void RestoreProgram();
// Makes the taskbar entry show (the application window "visible").
void ShowTaskbarEntry();
// A window to be shown when the program is restored.
void ShowOnRestore(HWND window);

}  // namespace platform::win32
