#include "platform/web/page.h"

#include <cstdlib>
#include <new>

#include "platform/application.h"
#include "platform/button.h"
#include "platform/error_boundary.h"
#include "platform/web/native.h"

namespace platform::web {

std::string TakeString(char* text) {
  // The page gives even an empty text as an allocation of its own: none
  // means that the memory for it could not be had, and a text read as empty
  // would lose what the user typed.
  if (text == nullptr) throw std::bad_alloc();
  std::string taken(text);
  std::free(text);
  return taken;
}

Event NextEvent() {
  const int code = kt_next_event();
  return {static_cast<EventKind>(code & 0xFF), code >> 8};
}

void Dispatch(const Event& event) {
  Guarded([&] {
    switch (event.kind) {
      case EventKind::kClick:
        if (auto* button = dynamic_cast<TButton*>(ControlOf(event.handle))) button->Click();
        break;
      case EventKind::kClose:
        // Nothing vetoes closing the main window; it ends the program.
        if (Application != nullptr && Application->MainForm() != nullptr &&
            FormOf(event.handle) == Application->MainForm()) {
          Application->Terminate();
        }
        break;
      case EventKind::kSettingsChange:
        if (Application != nullptr) Application->NoteSettingsChange();
        break;
      case EventKind::kSchemeChange:
        // The window, its fields and its boxes follow by themselves; a label
        // of its own colour is painted by the rule again.
        FollowScheme();
        break;
      case EventKind::kPosted:
        if (Application == nullptr) break;
        if (event.handle == static_cast<int>(Posted::kQuitRequest)) Application->EndLoop();
        if (event.handle == static_cast<int>(Posted::kSettingsRead)) Application->ReadSettings();
        break;
      case EventKind::kBoxEnd:
      case EventKind::kBoxCopy:
        // Those of a box that has already ended.
        break;
    }
  });
}

}  // namespace platform::web

// Tab, Shift+Tab and the arrow keys on a button, asked by the page as the
// key comes: the window's Tab cycle decides where the focus goes.
extern "C" [[gnu::used]] void kt_focus_neighbour(int window, int from, int forward) noexcept {
  platform::Guarded([&] {
    TForm* form = platform::web::FormOf(window);
    if (form == nullptr) return;
    if (TControl* control = platform::web::ControlOf(from)) {
      form->FocusNeighbour(*control, forward != 0);
    } else if (!form->TabOrder().empty()) {
      // From outside the cycle: to its first control, or backwards to its last.
      form->FocusNeighbour(*form->TabOrder()[forward != 0 ? form->TabOrder().size() - 1 : 0], forward != 0);
    }
  });
}

// A control of the window got the focus: the window gives it back to that
// control when shown again. What the field does with its text on the way in
// the page has done already.
extern "C" [[gnu::used]] void kt_control_entered(int window, int control) noexcept {
  platform::Guarded([&] {
    TForm* form = platform::web::FormOf(window);
    TControl* entered = platform::web::ControlOf(control);
    if (form != nullptr && entered != nullptr) form->ControlEntered(*entered, platform::FocusEntry::kWindowReturns);
  });
}
