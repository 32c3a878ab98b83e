#pragma once
// What a test of behaviour that every port shows needs of the port it runs
// on: input as a user gives it, to the control that has the focus; waiting
// for a condition while the port's events run; the count of windows the
// program has; what a window and its controls show; and what a message box
// shows. Each port's tests implement it their own way (qt/ with QtTest's
// events, win32/ with SendInput under wine), so one test serves both.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "platform/button.h"
#include "platform/colors.h"
#include "platform/form.h"
#include "platform/geometry.h"
#include "platform/label.h"
#include "platform/message_box.h"

namespace port_driver {

enum class Key {
  kTab,
  kSpace,
  kReturn,
  kKeypadEnter,
  kEscape,
  kLeft,
  kRight,
  kUp,
  kDown,
  kHome,
  kEnd,
  kPageUp,
  kPageDown,
  kF1,
  kLetterA,
  kLetterC,
  kLetterX
};

enum Modifier : unsigned { kNoModifier = 0, kShift = 1, kControl = 2, kAlt = 4 };

// A key pressed and released with the modifiers held, sent to the control
// that has the focus; the events it causes have run on return.
void Press(Key key, unsigned modifiers = kNoModifier);

// Characters typed into the control that has the focus.
void Type(std::string_view utf8);

// A left click at `at` inside the windowed control, in its own coordinates,
// through its window as the user's mouse gives it: a window that a message
// box blocks does not take it.
void LeftClick(const TControl& control, platform::Point at);

// The window shown, activated and in front, as a test starts from; false
// when it never becomes active.
bool BringToFront(const TForm& form);

// Runs the port's events until `condition` holds; false when it never does
// within `milliseconds`.
bool WaitUntil(const std::function<bool()>& condition, int milliseconds = 5000);

// How many top-level windows of forms this process has, shown or not.
int FormWindowCount();

// What a window shows, read from the port's own window: its caption, its
// frame's position and size on the screen, the area its controls lie in
// (inside the border band, relative to the client area), the pixel size of
// its font after scaling to the density, the size of a text drawn in that
// font, whether it is shown and whether it takes input.
std::string Caption(const TForm& form);
platform::Rect BoundsRect(const TForm& form);
platform::Rect ControlArea(const TForm& form);
int FontHeight(const TForm& form);
platform::Size TextExtent(const TForm& form, std::string_view text);
bool Visible(const TForm& form);
bool Enabled(const TForm& form);

// What a label or a button shows, and what a screen reader announces for a
// control.
std::string Caption(const TLabel& label);
std::string Caption(const TButton& button);
std::string AccessibleName(const TControl& control);

// Runs `action` soon, from the event loop that runs then (a message box's,
// say).
void Post(std::function<void()> action);

// Runs the events that are due, so that nothing a test leaves behind
// reaches the next.
void Settle();

// Runs `action` and returns what the message box it opens shows, having
// dismissed the box as its button does, or run `instead` in place of that;
// nothing when it opens none.
std::optional<platform::MessageBoxContent> BoxShownBy(const std::function<void()>& action,
                                                      const std::function<void()>& instead = nullptr);

// Whether a message box is open.
bool BoxOpen();

// What a visit to a message box found.
struct BoxVisit {
  bool found = false;       // the box was up, with the focus, when the visit began
  bool open_after = false;  // still up after what the visit did to it
};

// Shows `content` with ShowMessageBox and, from inside the box's own loop
// once the box is up and has the focus, runs `while_open`; returns once
// ShowMessageBox has. A box left open is closed afterwards; one that hangs
// is ended after a few seconds, which fails the test.
BoxVisit VisitBox(const platform::MessageBoxContent& content, const std::function<void()>& while_open);

// How far the open box's text is scrolled, in pixels, and how far it can
// be; both 0 for a text that does not scroll.
struct BoxScrolling {
  int position = 0;
  int most = 0;
};
BoxScrolling BoxScroll();

// The open box's button clicked with the mouse.
void ClickBoxButton();

// The open box closed from its frame, as the title bar's close box does.
void CloseBoxFromItsFrame();

// What the system's clipboard holds as plain text, byte for byte.
std::string ClipboardText();

// The colours of a desktop scheme that the program reads.
struct ColorScheme {
  Rgb face;         // buttons and dialog-like windows
  Rgb highlight;    // the lit edge of a raised button
  Rgb window;       // the ground of entry fields
  Rgb window_text;  // text in windows, entry fields and on buttons
};

// Switches the desktop to `scheme` while the program runs, as the user's
// switch reaches every program (the application's palette on Qt, the system
// colours and their broadcast on Windows); the notices it causes have run on
// return. The scheme the test began with comes back with RestoreColorScheme.
void ApplyColorScheme(const ColorScheme& scheme);
void RestoreColorScheme();

// The colour the window shows at `at` of its client area, as painted now.
Rgb PixelAt(const TForm& form, platform::Point at);

// The colour the open box shows at `at` of its client area, as painted now.
Rgb BoxPixelAt(platform::Point at);

// Where KOTORINA_SAVE_GRAB names a folder, the window's client area as
// painted now is saved there as NAME with the port's picture format's
// extension, for a person to look at; nothing otherwise.
void SaveGrab(const TForm& form, const std::string& name);

// The user's decimal separator switched to a comma in the system's regional
// settings (true), or back to what it was (false), as the user's change
// would, without announcing it.
void SetSystemDecimalComma(bool comma);

// The system's announcement that settings changed, delivered `times` in a
// row to the program, as a theme change announces itself to every window;
// returns once they are delivered, before the event loop comes round.
void AnnounceSettingsChange(int times);

// Whether the system's engine keeps emoji sequences whole (a flag, an emoji
// with its modifier): not on a Windows without icu.dll, as under wine.
bool SegmentsEmojiSequences();

}  // namespace port_driver
