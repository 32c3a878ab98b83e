#pragma once
// The port's single-line entry field, a window class of its own. The
// system's field lays out and measures its whole line on every change: with
// a megabyte pasted in, every key would take minutes. This one keeps the
// text as it is and measures and paints only the slice that shows, so a key
// costs the same at any length, and the text is never cut.
//
// What a user expects of an entry field is all here: the caret and the
// selection by keys (arrows, Home, End, Ctrl by words, Shift to select) and
// by the mouse (press, drag, double-click for a word, Shift+click),
// Backspace and Delete, the clipboard (Ctrl+C/X/V, Ctrl+Insert,
// Shift+Insert/Delete, the context menu), one step of undo (Ctrl+Z, which a
// second Ctrl+Z takes back), Ctrl+A; Up and Down move as Left and Right do.
// The editing itself is the shared model's (platform/text_entry_model.h),
// with the system's segmentation and the system field's policies. The rules of the program's fields are
// here too: the whole text selected on every way in but a left press and
// the window's return, Tab moving along the form's cycle, Enter and Esc
// doing nothing. A paste keeps the text up to its first line break, as the
// system's single-line field does.
//
// The standard messages of an edit control answer as the system's do
// (WM_GETTEXT, WM_SETTEXT, EM_GETSEL, EM_SETSEL, EM_REPLACESEL, WM_COPY,
// WM_CUT, WM_PASTE, WM_CLEAR, WM_UNDO...), so that tools and screen readers
// that speak to edit controls find their way.

#include <windows.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text_entry_model.h"

namespace platform::win32 {

inline constexpr wchar_t kEntryFieldClass[] = L"KotorinaEntryField";

LRESULT CALLBACK EntryFieldProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

struct EntryFieldColors {
  COLORREF field;
  COLORREF text;
};

class EntryField {
 public:
  // Creates the field's window, a child of `parent`, with the text and the
  // font (which the caller keeps alive).
  static HWND Create(HWND parent, const RECT& bounds, std::wstring text, HFONT font, EntryFieldColors colors);
  // The field a window of the class stands for; null for any other window.
  static EntryField* Of(HWND window);

  std::wstring_view Text() const {
    return {reinterpret_cast<const wchar_t*>(model_.Text().data()), model_.Text().size()};
  }
  // The caret at the end, nothing selected, no undo.
  void SetText(std::wstring_view text);
  // Replaces the whole text as a paste over it would, undoably: a value
  // set from outside (a screen reader's), as the user's own edit.
  void ReplaceAll(std::wstring_view text);
  // Repaints in these colours from now on.
  void SetColors(EntryFieldColors colors);
  // The selection, start <= end, in UTF-16 units; the caret is at one end.
  std::size_t SelectionStart() const { return model_.SelectionStart(); }
  std::size_t SelectionEnd() const { return model_.SelectionEnd(); }
  std::size_t Caret() const { return model_.Caret(); }
  // Selects [anchor, caret), either way round; positions beyond the text
  // mean its end, positions inside a cluster its start.
  void Select(std::size_t anchor, std::size_t caret);
  // The first character drawn at the field's left edge.
  std::size_t FirstVisible() const { return model_.FirstVisible(); }

  LRESULT HandleMessage(UINT message, WPARAM wparam, LPARAM lparam);

 private:
  friend LRESULT CALLBACK EntryFieldProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
  EntryField(HWND window, std::wstring text, HFONT font, EntryFieldColors colors);

  // Editing, through the model; then the view, the caret and the screen.
  void Apply(const TextChange& change);
  void ReplaceSelection(std::wstring_view with);
  void Copy() const;
  void Cut();
  void Paste();
  void Clear();
  void Undo();

  // The caret and the view.
  void MoveCaret(std::size_t to, bool extend);
  void Moved();
  // The text's UTF-16 units from `from` on, as the system's functions take them.
  const wchar_t* Units(std::size_t from) const;
  void KeepCaretInView();
  std::size_t IndexAt(int x) const;
  int TextLeft() const;
  int TextTop() const;
  int ViewWidth() const;
  // How many units of text can show at most: every character is at least a
  // pixel wide, and a few may have no width at all.
  std::size_t MostVisible() const;
  // The extents of the text's [from, from + count): extents[i] is the width of the
  // first i + 1 units.
  void Measure(std::size_t from, std::size_t count, std::vector<int>& extents) const;
  // How many units from `first` fit the view whole, cut at a cluster's
  // start, given their extents.
  std::size_t WholeClustersFitting(std::size_t first, const std::vector<int>& extents) const;
  // Runs `use` on the slice that shows as the script engine lays it out.
  template <typename Use>
  auto WithLaidOutSlice(Use&& use) const;
  void PlaceCaret();
  void PlaceComposition() const;

  // Input.
  void KeyDown(WPARAM key, LPARAM flags);
  void Character(wchar_t c);
  void MouseDown(int x, bool extend, bool double_click);
  void MouseMove(int x);
  void ContextMenu(int x, int y);
  void FocusIn();
  void FocusOut();
  void Paint();
  // Draws the field into `target`, whose origin is its client's.
  void PaintInto(HDC target);
  // Copies the finished picture to `target` and frees what drew it.
  static void Present(HDC target, HDC dc, HBITMAP bitmap, HGDIOBJ previous_bitmap, HGDIOBJ previous_font,
                      const RECT& client);

  HWND window_;
  TextEntryModel model_;
  HFONT font_;
  EntryFieldColors colors_;
  int line_height_ = 0;
  bool focused_ = false;
  bool selecting_ = false;  // a mouse drag is under way
  bool composing_ = false;  // the input method's composition is open
  int drag_x_ = 0;
};

// Registers the class (the port's start-up does, and the first field).
void RegisterEntryFieldClass();

}  // namespace platform::win32
