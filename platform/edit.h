#pragma once
// A single-line entry field. Its whole text is selected whenever it receives
// the focus other than by a left mouse press (at start-up, by Tab or by an
// arrow key on a button), so that typing replaces it; a left press places
// the caret. The selection shows only while the field has the focus. Enter
// and Esc do nothing in it and go nowhere else. It keeps as much text as the
// user types or pastes, with no length limit of its own, and stays quick at
// any length. Its height follows its font: one line of text plus four pixels
// above and below.

#include <string>
#include <string_view>

#include "platform/control.h"

class TEdit : public TControl {
 public:
  TEdit(TForm& owner, const platform::ControlDescription& description);  // port

  // The text exactly as typed, UTF-8.
  std::string Text() const;             // port
  void SetText(std::string_view text);  // port
  // The text that is selected, empty when none is.
  std::string SelectedText() const;  // port
  // Selects the whole text, the caret at its end.
  void SelectAll();  // port
};
