#include "platform/edit.h"

#include <windows.h>
#include <commctrl.h>
#include <imm.h>

#include "platform/form_layout.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace {

using platform::win32::FocusCause;

constexpr UINT_PTR kSubclass = 1;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// The system's entry field with the rules of ours: the text selected on
// every way in but a left press and the window's return, Tab moving along
// the form's cycle, Enter and Esc doing nothing at all (not even the
// system's beep).
LRESULT CALLBACK EditProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR, DWORD_PTR) {
  return platform::win32::GuardedMessage([&]() -> LRESULT {
    TControl* control = platform::win32::ControlOf(window);
    switch (message) {
      case WM_SETFOCUS: {
        const FocusCause cause = platform::win32::CurrentFocusCause();
        const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
        if (control != nullptr) platform::win32::NoteFocus(*control);
        if (cause == FocusCause::kOther) SendMessageW(window, EM_SETSEL, 0, -1);
        return result;
      }
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        const FocusCause previous = platform::win32::CurrentFocusCause();
        platform::win32::SetFocusCause(FocusCause::kLeftPress);
        const LRESULT result = DefSubclassProc(window, message, wparam, lparam);
        platform::win32::SetFocusCause(previous);
        return result;
      }
      case WM_KEYDOWN:
        if (wparam == VK_TAB && control != nullptr && !Held(VK_CONTROL) && !Held(VK_MENU)) {
          platform::win32::FocusNeighbour(*control, !Held(VK_SHIFT));
          return 0;
        }
        if (wparam == VK_RETURN || wparam == VK_ESCAPE || wparam == VK_TAB) return 0;
        break;
      case WM_CHAR:
        // What the keys above would type, which the system's field answers
        // with a beep.
        if (wparam == L'\t' || wparam == L'\r' || wparam == L'\n' || wparam == 0x1B) return 0;
        break;
      case WM_NCDESTROY:
        RemoveWindowSubclass(window, EditProcedure, kSubclass);
        break;
      default:
        break;
    }
    return DefSubclassProc(window, message, wparam, lparam);
  });
}

std::unique_ptr<TControl::Impl> MakeEdit(TForm& owner, const platform::ControlDescription& description) {
  TForm::Impl& form = owner.GetImpl();
  const int height = platform::EditHeight(platform::win32::TextSize(form.font, L"").cy);
  const int border = owner.BorderWidth();
  HWND window = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", platform::win32::Widen(description.text).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_LEFT | ES_AUTOHSCROLL,
                                border + description.left, border + description.top, description.width, height,
                                form.window, nullptr, platform::win32::Instance(), nullptr);
  if (window == nullptr) throw Exception("The entry field " + description.name + " cannot be created");
  auto impl = std::make_unique<TControl::Impl>();
  impl->window = window;
  SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(form.font), FALSE);
  // No limit of its own: the system's default would cut the text at 32,767
  // characters.
  SendMessageW(window, EM_SETLIMITTEXT, 0, 0);
  // Numbers are typed in ASCII: no input method composing other characters.
  if (description.latin_input) ImmAssociateContextEx(window, nullptr, 0);
  const Rgb field = platform::ResolveColor(description.color.value_or(clWindow));
  impl->field_color = RGB(field.red, field.green, field.blue);
  impl->field_brush = CreateSolidBrush(impl->field_color);
  SetWindowSubclass(window, EditProcedure, kSubclass, 0);
  return impl;
}

HWND EditWindow(const TEdit& edit) { return platform::win32::Window(edit); }

std::wstring WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  if (!text.empty()) text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1)));
  return text;
}

}  // namespace

TEdit::TEdit(TForm& owner, const platform::ControlDescription& description)
    : TControl(owner, description, true, MakeEdit(owner, description)) {}

std::string TEdit::Text() const { return platform::win32::Narrow(WindowText(EditWindow(*this))); }

void TEdit::SetText(std::string_view text) {
  SetWindowTextW(EditWindow(*this), platform::win32::Widen(text).c_str());
}

std::string TEdit::SelectedText() const {
  DWORD start = 0, end = 0;
  SendMessageW(EditWindow(*this), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
  const std::wstring text = WindowText(EditWindow(*this));
  if (start >= end || start >= text.size()) return {};
  return platform::win32::Narrow(std::wstring_view(text).substr(start, end - start));
}
