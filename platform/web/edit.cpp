#include "platform/edit.h"

#include "platform/form_layout.h"
#include "platform/web/native.h"
#include "platform/web/page.h"

namespace {

// The field is the browser's own <input>: it brings the input method, the
// clipboard, undo and the screen reader with it. What the page adds (the
// whole text selected on the focus but from a left press; Enter and Esc
// doing nothing) is in page.js.
std::unique_ptr<TControl::Impl> MakeEdit(TForm& owner, const platform::ControlDescription& description) {
  const int window = platform::web::Element(owner);
  const int height = platform::EditHeight(kt_window_text_height(window));
  const int element =
      kt_control_create(window, 1, description.name.c_str(), description.left, description.top, description.width,
                        height, "", description.accessible_name.c_str(), description.latin_input ? 1 : 0);
  kt_edit_set_text(element, description.text.data(), description.text.size());
  kt_control_set_colors(element, platform::web::PageColor(description.color.value_or(clWindow)).c_str(),
                        platform::web::PageColor(clWindowText).c_str());
  return std::make_unique<TControl::Impl>(TControl::Impl{element});
}

}  // namespace

TEdit::TEdit(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeEdit(owner, description)) {}

std::string TEdit::Text() const { return platform::web::TakeString(kt_edit_text(platform::web::Element(*this))); }

void TEdit::SetText(std::string_view text) {
  kt_edit_set_text(platform::web::Element(*this), text.data(), text.size());
}

std::string TEdit::SelectedText() const {
  return platform::web::TakeString(kt_edit_selected_text(platform::web::Element(*this)));
}

void TEdit::SelectAll() { kt_edit_select_all(platform::web::Element(*this)); }
