#pragma once
// The keys a window's controls answer the same way on every system, before
// the control's own handling sees them:
//  - Tab and Shift+Tab move the focus along the window's Tab cycle, from a
//    button or an entry field alike;
//  - on a button, Enter presses it (once, however long it is held), Right
//    and Down move the focus forwards along the cycle, Left and Up
//    backwards;
//  - in an entry field, Enter and Esc do nothing and go nowhere else,
//    whatever is held with them: passed on, they could reach the window and
//    press or close something.
// With Ctrl or Alt held, none of the others is taken. Everything else (Space on
// a button, typing and editing in a field) is the control's own.
//
// The port translates its key events into a KeyStroke and passes a key on
// to the control only when TakeKey leaves it.

#include <cstdint>

class TControl;

namespace platform {

enum class ControlKey : std::uint8_t {
  kOther,
  kTab,
  kEnter,
  kEscape,
  kLeft,
  kRight,
  kUp,
  kDown,
  kPageUp,
  kPageDown,
  kHome,
  kEnd
};

struct KeyStroke {
  ControlKey key = ControlKey::kOther;
  bool shift = false;
  bool control = false;
  bool alt = false;
  bool repeated = false;  // the key's auto-repeat while held
};

// Does what the key means for `control`; true when it was taken, and the
// control must not see it.
bool TakeKey(TControl& control, const KeyStroke& stroke);

}  // namespace platform
