#include "platform/edit.h"

#include <windows.h>

#include <imm.h>

#include "platform/form_layout.h"
#include "platform/win32/entry_field.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/wide_text.h"

namespace {

using platform::win32::EntryField;

// The field's ground and text as the scheme gives them now.
platform::win32::EntryFieldColors FieldColors(const TColor& field) {
  const Rgb ground = platform::ResolveColor(field);
  const Rgb text = platform::ResolveColor(clWindowText);
  return {RGB(ground.red, ground.green, ground.blue), RGB(text.red, text.green, text.blue)};
}

std::unique_ptr<TControl::Impl> MakeEdit(TForm& owner, const platform::ControlDescription& description) {
  TForm::Impl& form = owner.GetImpl();
  const int height = platform::EditHeight(platform::win32::TextSize(form.font, L"").cy);
  const int border = owner.BorderWidth();
  const RECT bounds{border + description.left, border + description.top, border + description.left + description.width,
                    border + description.top + height};
  const TColor field = description.color.value_or(clWindow);
  HWND window =
      EntryField::Create(form.window, bounds, platform::win32::Widen(description.text), form.font, FieldColors(field));
  if (window == nullptr) throw Exception("The entry field " + description.name + " cannot be created");
  // Numbers are typed in ASCII: no input method composing other characters.
  if (description.latin_input) ImmAssociateContextEx(window, nullptr, 0);
  auto impl = std::make_unique<TControl::Impl>();
  impl->window = window;
  impl->follow_scheme = [window, field] {
    if (EntryField* edit = EntryField::Of(window)) edit->SetColors(FieldColors(field));
  };
  return impl;
}

EntryField& Field(const TEdit& edit) { return *EntryField::Of(platform::win32::Window(edit)); }

}  // namespace

TEdit::TEdit(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeEdit(owner, description)) {}

std::string TEdit::Text() const { return platform::win32::Narrow(Field(*this).Text()); }

void TEdit::SetText(std::string_view text) { Field(*this).SetText(platform::win32::Widen(text)); }

std::string TEdit::SelectedText() const {
  const EntryField& field = Field(*this);
  return platform::win32::Narrow(
      std::wstring_view(field.Text()).substr(field.SelectionStart(), field.SelectionEnd() - field.SelectionStart()));
}

void TEdit::SelectAll() {
  EntryField& field = Field(*this);
  field.Select(0, field.Text().size());
}
