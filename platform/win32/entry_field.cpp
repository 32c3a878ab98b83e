#include "platform/win32/entry_field.h"

#include <imm.h>
#include <oleacc.h>
#include <windowsx.h>

#include <algorithm>
#include <cstring>
#include <vector>

#include "platform/win32/accessible_object.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/slice_layout.h"
#include "platform/win32/text_breaks.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

constexpr int kMargin = 2;  // between the border and the text, left and right
constexpr UINT_PTR kDragTimer = 1;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

// Runs `use` on the clipboard's text, up to a null character if it holds
// one, read where the clipboard keeps it: a megabyte is not copied twice.
template <typename Use>
void WithClipboardText(HWND owner, Use&& use) {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT) || !OpenClipboard(owner)) return;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      const std::size_t size = GlobalSize(data) / sizeof(wchar_t);
      std::size_t length = 0;
      while (length < size && wide[length] != L'\0') ++length;
      use(std::u16string_view(reinterpret_cast<const char16_t*>(wide), length));
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
}

void PutOnClipboard(HWND owner, std::wstring_view text) {
  if (!OpenClipboard(owner)) return;
  if (EmptyClipboard()) {
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (auto* target = static_cast<wchar_t*>(GlobalLock(memory))) {
        std::memcpy(target, text.data(), text.size() * sizeof(wchar_t));
        target[text.size()] = L'\0';
        GlobalUnlock(memory);
        if (SetClipboardData(CF_UNICODETEXT, memory) == nullptr) GlobalFree(memory);
      } else {
        GlobalFree(memory);
      }
    }
  }
  CloseClipboard();
}

// To a screen reader, editable text whose value is the field's text, as the
// system's own field is.
const AccessibleKind kEntryFieldKind{
    .role = ROLE_SYSTEM_TEXT,
    // The field's own name, given here as well as through the annotation
    // service: a proxy that ignores annotations (wine's) would otherwise
    // read the field's text as its name, "Score1" for "Score 1".
    .name = [](HWND window) -> std::wstring {
      const TControl* control = ControlOf(window);
      return control != nullptr ? Widen(control->GetImpl().accessible_name) : std::wstring();
    },
    .value = [](HWND window) -> std::wstring {
      const EntryField* field = EntryField::Of(window);
      return field != nullptr ? std::wstring(field->Text()) : std::wstring();
    },
    .set_value =
        [](HWND window, std::wstring_view value) {
          EntryField* field = EntryField::Of(window);
          if (field == nullptr || !IsWindowEnabled(window)) return false;
          field->ReplaceAll(value);
          return true;
        },
    .state = [](HWND window, long proxy_state) -> long {
      long state = proxy_state & ~(STATE_SYSTEM_PROTECTED | STATE_SYSTEM_READONLY);
      if (IsWindowEnabled(window)) state |= STATE_SYSTEM_FOCUSABLE;
      if (GetFocus() == window) state |= STATE_SYSTEM_FOCUSED;
      return state;
    },
};

}  // namespace

LRESULT CALLBACK EntryFieldProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  BindOnCreate(window, message, lparam);
  EntryField* field = BoundObject<EntryField>(window);
  if (field == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  field->window_ = window;
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    delete field;
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return GuardedMessage([&] { return field->HandleMessage(message, wparam, lparam); });
}

void RegisterEntryFieldClass() {
  EnsureWindowClass({.name = kEntryFieldClass, .procedure = EntryFieldProcedure, .style = CS_DBLCLKS});
}

HWND EntryField::Create(HWND parent, const RECT& bounds, std::wstring text, HFONT font, EntryFieldColors colors) {
  RegisterEntryFieldClass();
  // The object goes with its window (WM_NCDESTROY); until the window
  // exists, it is this function's.
  auto* field = new EntryField(nullptr, std::move(text), font, colors);
  HWND window = CreateWindowExW(WS_EX_CLIENTEDGE, kEntryFieldClass, L"", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                                bounds.left, bounds.top, bounds.right - bounds.left, bounds.bottom - bounds.top, parent,
                                nullptr, Instance(), field);
  if (window == nullptr) {
    delete field;
    return nullptr;
  }
  return window;
}

EntryField* EntryField::Of(HWND window) {
  if (window == nullptr) return nullptr;
  wchar_t name[32];
  if (GetClassNameW(window, name, 32) == 0 || std::wstring_view(name) != kEntryFieldClass) return nullptr;
  return BoundObject<EntryField>(window);
}

// The system's single-line field is the yardstick: a paste keeps the first
// line, one step of undo that a second takes back, a double click takes the
// word with the blanks after it.
EntryField::EntryField(HWND window, std::wstring text, HFONT font, EntryFieldColors colors)
    : window_(window),
      model_(SystemTextBreaks(), PastedLineBreaks::kCutAtTheFirstOne, UndoHistory::kOneStepThatUndoesItself),
      font_(font),
      colors_(colors) {
  model_.SetText(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
  HDC dc = GetDC(nullptr);
  HGDIOBJ previous = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  line_height_ = metrics.tmHeight;
  SelectObject(dc, previous);
  ReleaseDC(nullptr, dc);
}

void EntryField::SetColors(EntryFieldColors colors) {
  colors_ = colors;
  InvalidateRect(window_, nullptr, FALSE);
}

const wchar_t* EntryField::Units(std::size_t from) const {
  return reinterpret_cast<const wchar_t*>(model_.Text().data()) + from;
}

void EntryField::SetText(std::wstring_view text) {
  model_.SetText(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size()));
  Moved();
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void EntryField::ReplaceAll(std::wstring_view text) {
  model_.SelectAll();
  Apply(model_.Paste(std::u16string_view(reinterpret_cast<const char16_t*>(text.data()), text.size())));
}

void EntryField::Select(std::size_t anchor, std::size_t caret) {
  model_.Select(anchor, caret);
  Moved();
}

// --- Editing ----------------------------------------------------------------

void EntryField::Apply(const TextChange& change) {
  if (!change.changed) return;
  Moved();
  NotifyWinEvent(EVENT_OBJECT_VALUECHANGE, window_, OBJID_CLIENT, CHILDID_SELF);
}

void EntryField::ReplaceSelection(std::wstring_view with) {
  Apply(model_.Insert(std::u16string_view(reinterpret_cast<const char16_t*>(with.data()), with.size())));
}

void EntryField::Copy() const {
  if (!model_.HasSelection()) return;
  PutOnClipboard(window_, std::wstring_view(Units(SelectionStart()), SelectionEnd() - SelectionStart()));
}

void EntryField::Cut() {
  if (!model_.HasSelection()) return;
  Copy();
  Apply(model_.DeleteSelection());
}

void EntryField::Paste() {
  TextChange change;
  WithClipboardText(window_, [&](std::u16string_view text) { change = model_.Paste(text); });
  Apply(change);
}

void EntryField::Clear() { Apply(model_.DeleteSelection()); }

void EntryField::Undo() { Apply(model_.Undo()); }

void EntryField::Moved() {
  KeepCaretInView();
  InvalidateRect(window_, nullptr, FALSE);
  PlaceCaret();
}

// --- The caret and the view -------------------------------------------------

void EntryField::MoveCaret(std::size_t to, bool extend) {
  model_.MoveCaret(to, extend);
  Moved();
}

int EntryField::TextLeft() const { return kMargin; }

int EntryField::TextTop() const {
  RECT client;
  GetClientRect(window_, &client);
  return std::max(0, (static_cast<int>(client.bottom) - line_height_) / 2);
}

int EntryField::ViewWidth() const {
  RECT client;
  GetClientRect(window_, &client);
  return std::max(1, static_cast<int>(client.right) - 2 * kMargin);
}

std::size_t EntryField::MostVisible() const { return static_cast<std::size_t>(ViewWidth()) * 2 + 64; }

void EntryField::Measure(std::size_t from, std::size_t count, std::vector<int>& extents) const {
  extents.assign(count, 0);
  if (count == 0) return;
  HDC dc = GetDC(window_);
  HGDIOBJ previous = SelectObject(dc, font_);
  SIZE size{};
  GetTextExtentExPointW(dc, Units(from), static_cast<int>(count), 0, nullptr, extents.data(), &size);
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
}

std::size_t EntryField::WholeClustersFitting(std::size_t first, const std::vector<int>& extents) const {
  const auto fit =
      static_cast<std::size_t>(std::upper_bound(extents.begin(), extents.end(), ViewWidth()) - extents.begin());
  if (fit == extents.size()) return fit;
  return model_.ClusterStartAtOrBefore(first + fit) - first;
}

template <typename Use>
auto EntryField::WithLaidOutSlice(Use&& use) const {
  const std::size_t first = FirstVisible();
  const std::size_t count = std::min(model_.Text().size() - first, MostVisible());
  std::vector<int> extents;
  Measure(first, count, extents);
  HDC dc = GetDC(window_);
  HGDIOBJ previous = SelectObject(dc, font_);
  SliceLayout layout(dc, Units(first), WholeClustersFitting(first, extents));
  SelectObject(dc, previous);
  ReleaseDC(window_, dc);
  return use(layout);
}

void EntryField::KeepCaretInView() {
  const int view = ViewWidth();
  const std::size_t caret = model_.Caret(), length = model_.Text().size();
  const auto advances = [this](std::size_t from, std::size_t to, std::vector<int>& out) {
    Measure(from, to - from, out);
  };
  std::vector<int> extents;
  if (caret < FirstVisible()) {
    // Back into view, a quarter of it in where there is text before.
    model_.SetFirstVisibleAtClusterStart(model_.StartFittingBefore(caret, view / 4, MostVisible(), advances));
  } else {
    const std::size_t span = caret - FirstVisible();
    bool beyond = span > MostVisible();
    if (!beyond && span > 0) {
      Measure(FirstVisible(), span, extents);
      beyond = extents[span - 1] > view - 1;
    }
    // Past the right edge: the caret goes three quarters in.
    if (beyond) {
      model_.SetFirstVisibleAtClusterStart(model_.StartFittingBefore(caret, view * 3 / 4, MostVisible(), advances));
    }
  }
  // No room left empty at the right while text is hidden at the left.
  if (FirstVisible() > 0 && length - FirstVisible() <= MostVisible()) {
    Measure(FirstVisible(), length - FirstVisible(), extents);
    const int rest = extents.empty() ? 0 : extents.back();
    if (rest < view - 1) {
      model_.SetFirstVisibleAtClusterStart(
          std::min(FirstVisible(), model_.StartFittingBefore(length, view - 1, MostVisible(), advances)));
    }
  }
}

std::size_t EntryField::IndexAt(int x) const {
  const int from_left = x - TextLeft();
  if (from_left <= 0) return FirstVisible();
  const std::size_t count = std::min(model_.Text().size() - FirstVisible(), MostVisible());
  if (SliceLayout::Needed(Units(FirstVisible()), count)) {
    const std::size_t at = WithLaidOutSlice(
        [&](const SliceLayout& layout) -> std::size_t { return layout.Ready() ? layout.IndexAt(from_left) : 0; });
    return model_.ClusterStartAtOrBefore(FirstVisible() + at);
  }
  std::vector<int> extents;
  Measure(FirstVisible(), count, extents);
  int before = 0;
  for (std::size_t i = 0; i < count; ++i) {
    if (from_left < (before + extents[i] + 1) / 2) {
      return model_.ClusterStartAtOrBefore(FirstVisible() + i);
    }
    before = extents[i];
  }
  return FirstVisible() + count;
}

void EntryField::PlaceCaret() {
  if (!focused_) return;
  int x = TextLeft();
  const std::size_t first = FirstVisible();
  if (SliceLayout::Needed(Units(first), std::min(model_.Text().size() - first, MostVisible()))) {
    x += WithLaidOutSlice([&](const SliceLayout& layout) { return layout.CaretX(model_.Caret() - first); });
  } else if (model_.Caret() > first) {
    const std::size_t span = model_.Caret() - FirstVisible();
    if (span > MostVisible()) {
      x = ViewWidth() + 2 * kMargin;
    } else {
      std::vector<int> extents;
      Measure(FirstVisible(), span, extents);
      x += extents.back();
    }
  }
  SetCaretPos(std::min(x, ViewWidth() + kMargin), TextTop());
  if (composing_) PlaceComposition();
}

// The input method's composition window at the caret, in the field's font,
// wherever the caret goes while it is open.
void EntryField::PlaceComposition() const {
  HIMC context = ImmGetContext(window_);
  if (context == nullptr) return;
  COMPOSITIONFORM form{};
  form.dwStyle = CFS_POINT;
  GetCaretPos(&form.ptCurrentPos);
  ImmSetCompositionWindow(context, &form);
  LOGFONTW font{};
  if (GetObjectW(font_, sizeof font, &font) != 0) ImmSetCompositionFontW(context, &font);
  ImmReleaseContext(window_, context);
}

// --- Input ------------------------------------------------------------------

void EntryField::KeyDown(WPARAM key, LPARAM flags) {
  if (TControl* control = ControlOf(window_); control != nullptr && TakeKey(*control, StrokeOf(key, flags))) return;
  const bool shift = Held(VK_SHIFT), ctrl = Held(VK_CONTROL), alt = Held(VK_MENU);
  if (alt) return;
  switch (key) {
    // Up and Down move along the one line as Left and Right do.
    case VK_LEFT:
    case VK_UP:
    case VK_RIGHT:
    case VK_DOWN: {
      const bool forward = key == VK_RIGHT || key == VK_DOWN;
      if (ctrl) {
        model_.StepWord(forward, shift);
      } else {
        model_.StepCluster(forward, shift);
      }
      Moved();
      return;
    }
    case VK_HOME:
      MoveCaret(0, shift);
      return;
    case VK_END:
      MoveCaret(model_.Text().size(), shift);
      return;
    case VK_DELETE:
      if (shift && !ctrl) {
        Cut();
      } else {
        Apply(model_.DeleteForward(ctrl));
      }
      return;
    case VK_INSERT:
      if (ctrl && !shift) Copy();
      if (shift && !ctrl) Paste();
      return;
    default:
      return;
  }
}

void EntryField::Character(wchar_t c) {
  switch (c) {
    case 0x01:  // Ctrl+A
      Select(0, model_.Text().size());
      return;
    case 0x03:  // Ctrl+C
      Copy();
      return;
    case 0x16:  // Ctrl+V
      Paste();
      return;
    case 0x18:  // Ctrl+X
      Cut();
      return;
    case 0x1A:  // Ctrl+Z
      Undo();
      return;
    case L'\b':
      Apply(model_.DeleteBackward(false));
      return;
    case 0x7F:  // Ctrl+Backspace
      Apply(model_.DeleteBackward(true));
      return;
    default:
      // Tab, Enter, Esc and the other control characters type nothing.
      if (c < 0x20) return;
      Apply(model_.Type(std::u16string_view(reinterpret_cast<const char16_t*>(&c), 1)));
  }
}

void EntryField::MouseDown(int x, bool extend, bool double_click) {
  // A click during a composition completes it where it is, before the caret
  // moves, as in the system's own field.
  if (HIMC context = ImmGetContext(window_)) {
    ImmNotifyIME(context, NI_COMPOSITIONSTR, CPS_COMPLETE, 0);
    ImmReleaseContext(window_, context);
  }
  if (GetFocus() != window_) {
    const FocusEntry previous = CurrentFocusEntry();
    SetFocusEntry(FocusEntry::kLeftPress);
    SetFocus(window_);
    SetFocusEntry(previous);
  }
  const std::size_t at = IndexAt(x);
  if (double_click) {
    // The word under the pointer, with the blanks after it.
    const auto [start, end] = model_.WordAt(at, TextEntryModel::BlanksAfterAWord::kTaken);
    Select(start, end);
    return;
  }
  MoveCaret(at, extend);
  selecting_ = true;
  drag_x_ = x;
  SetCapture(window_);
  SetTimer(window_, kDragTimer, 50, nullptr);
}

void EntryField::MouseMove(int x) {
  if (!selecting_) return;
  drag_x_ = x;
  // Beyond an edge, the text scrolls a character at a time.
  if (x < TextLeft()) {
    MoveCaret(model_.PreviousCluster(std::min(model_.Caret(), FirstVisible())), true);
  } else if (x > TextLeft() + ViewWidth()) {
    const std::size_t visible_end = IndexAt(TextLeft() + ViewWidth());
    MoveCaret(model_.NextCluster(std::max(model_.Caret(), visible_end)), true);
  } else {
    MoveCaret(IndexAt(x), true);
  }
}

void EntryField::ContextMenu(int x, int y) {
  if (GetFocus() != window_) SetFocus(window_);
  enum : UINT { kUndo = 1, kCut, kCopy, kPaste, kDelete, kSelectAll };
  HMENU menu = CreatePopupMenu();
  const bool selection = SelectionStart() != SelectionEnd();
  const UINT on = MF_STRING, off = MF_STRING | MF_GRAYED;
  AppendMenuW(menu, model_.CanUndo() ? on : off, kUndo, L"元に戻す(&U)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, selection ? on : off, kCut, L"切り取り(&T)");
  AppendMenuW(menu, selection ? on : off, kCopy, L"コピー(&C)");
  AppendMenuW(menu, IsClipboardFormatAvailable(CF_UNICODETEXT) ? on : off, kPaste, L"貼り付け(&P)");
  AppendMenuW(menu, selection ? on : off, kDelete, L"削除(&D)");
  AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(menu, model_.Text().empty() ? off : on, kSelectAll, L"すべて選択(&A)");
  if (x == -1 && y == -1) {
    // From the keyboard (Shift+F10, the menu key): at the caret.
    POINT caret{};
    GetCaretPos(&caret);
    ClientToScreen(window_, &caret);
    x = caret.x;
    y = caret.y + line_height_;
  }
  const UINT chosen = TrackPopupMenu(menu, TPM_RETURNCMD | TPM_RIGHTBUTTON | TPM_NONOTIFY, x, y, 0, window_, nullptr);
  DestroyMenu(menu);
  switch (chosen) {
    case kUndo:
      Undo();
      break;
    case kCut:
      Cut();
      break;
    case kCopy:
      Copy();
      break;
    case kPaste:
      Paste();
      break;
    case kDelete:
      Clear();
      break;
    case kSelectAll:
      Select(0, model_.Text().size());
      break;
    default:
      break;
  }
}

void EntryField::FocusIn() {
  focused_ = true;
  CreateCaret(window_, nullptr, GetSystemMetrics(SM_CXBORDER), line_height_);
  // The form decides what the field does with its text (it may select it
  // all).
  if (TControl* control = ControlOf(window_)) NoteFocus(*control);
  PlaceCaret();
  ShowCaret(window_);
  InvalidateRect(window_, nullptr, FALSE);
}

void EntryField::FocusOut() {
  focused_ = false;
  selecting_ = false;
  DestroyCaret();
  // The selection stays, unseen, for the field's return.
  InvalidateRect(window_, nullptr, FALSE);
}

void EntryField::Paint() {
  PAINTSTRUCT paint;
  HDC target = BeginPaint(window_, &paint);
  PaintInto(target);
  EndPaint(window_, &paint);
}

void EntryField::PaintInto(HDC target) {
  RECT client;
  GetClientRect(window_, &client);
  HDC dc = CreateCompatibleDC(target);
  HBITMAP bitmap = CreateCompatibleBitmap(target, std::max<LONG>(1, client.right), std::max<LONG>(1, client.bottom));
  HGDIOBJ previous_bitmap = SelectObject(dc, bitmap);
  HGDIOBJ previous_font = SelectObject(dc, font_);

  const bool enabled = IsWindowEnabled(window_) != FALSE;
  SetBkColor(dc, colors_.field);
  ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &client, L"", 0, nullptr);
  const std::size_t first = FirstVisible();
  const std::size_t count = std::min(model_.Text().size() - first, MostVisible());
  std::vector<int> extents;
  Measure(first, count, extents);
  const int left = TextLeft(), top = TextTop();
  const RECT view{left, 0, left + ViewWidth(), client.bottom};
  // The selection shows only while the field has the focus.
  const bool shown_selection = focused_ && SelectionStart() != SelectionEnd();
  if (SliceLayout::Needed(Units(first), count)) {
    // Only the clusters that fit whole: every caret of the slice then
    // stands in the view, whatever order its runs are set in.
    SliceLayout layout(dc, Units(first), WholeClustersFitting(first, extents));
    if (layout.Ready()) {
      SetTextColor(dc, enabled ? colors_.text : GetSysColor(COLOR_GRAYTEXT));
      SetBkColor(dc, colors_.field);
      const std::size_t from = shown_selection ? std::max(SelectionStart(), first) - first : 0;
      const std::size_t to = shown_selection ? std::max(SelectionEnd(), first) - first : 0;
      layout.Draw(left, top, view, from, to);
      return Present(target, dc, bitmap, previous_bitmap, previous_font, client);
    }
  }
  const auto x_of = [&](std::size_t index) {
    const std::size_t i = index - first;
    return left + (i == 0 ? 0 : extents[std::min(i, count) - 1]);
  };
  // Plain text in three runs: before, in and after the selection.
  const std::size_t end = first + count;
  const std::size_t cut1 = shown_selection ? std::clamp(SelectionStart(), first, end) : end;
  const std::size_t cut2 = shown_selection ? std::clamp(SelectionEnd(), first, end) : end;
  const struct {
    std::size_t from, to;
    bool selected;
  } runs[] = {{first, cut1, false}, {cut1, cut2, true}, {cut2, end, false}};
  for (const auto& run : runs) {
    if (run.to <= run.from) continue;
    const int x = x_of(run.from);
    RECT box{x, top, x_of(run.to), top + line_height_};
    IntersectRect(&box, &box, &view);
    SetTextColor(
        dc, run.selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : (enabled ? colors_.text : GetSysColor(COLOR_GRAYTEXT)));
    SetBkColor(dc, run.selected ? GetSysColor(COLOR_HIGHLIGHT) : colors_.field);
    ExtTextOutW(dc, x, top, ETO_CLIPPED | (run.selected ? ETO_OPAQUE : 0), &box, Units(run.from),
                static_cast<UINT>(run.to - run.from), nullptr);
  }
  Present(target, dc, bitmap, previous_bitmap, previous_font, client);
}

void EntryField::Present(HDC target, HDC dc, HBITMAP bitmap, HGDIOBJ previous_bitmap, HGDIOBJ previous_font,
                         const RECT& client) {
  BitBlt(target, 0, 0, client.right, client.bottom, dc, 0, 0, SRCCOPY);
  SelectObject(dc, previous_font);
  SelectObject(dc, previous_bitmap);
  DeleteObject(bitmap);
  DeleteDC(dc);
}

LRESULT EntryField::HandleMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PRINTCLIENT:
      // Drawn into another's device context: the taskbar's picture.
      PaintInto(reinterpret_cast<HDC>(wparam));
      return 0;
    case WM_PAINT:
      Paint();
      return 0;
    case WM_ERASEBKGND:
      return 1;
    case WM_SETFOCUS:
      FocusIn();
      return 0;
    case WM_KILLFOCUS:
      FocusOut();
      return 0;
    case WM_ENABLE:
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_SIZE:
      Moved();
      return 0;
    case WM_IME_STARTCOMPOSITION:
      // A composition replaces the selection from its first keystroke, as
      // in the system's own field.
      if (model_.HasSelection()) Apply(model_.DeleteSelection());
      composing_ = true;
      PlaceComposition();
      break;
    case WM_IME_ENDCOMPOSITION:
      composing_ = false;
      break;
    case WM_GETOBJECT:
      return AnswerAccessibleObject(window_, wparam, lparam, kEntryFieldKind);
    case WM_GETDLGCODE:
      return DLGC_WANTCHARS | DLGC_WANTARROWS;
    case WM_KEYDOWN:
      KeyDown(wparam, lparam);
      return 0;
    case WM_CHAR:
      Character(static_cast<wchar_t>(wparam));
      return 0;
    case WM_LBUTTONDOWN:
      MouseDown(GET_X_LPARAM(lparam), (wparam & MK_SHIFT) != 0 || Held(VK_SHIFT), false);
      return 0;
    case WM_LBUTTONDBLCLK:
      MouseDown(GET_X_LPARAM(lparam), false, true);
      return 0;
    case WM_MOUSEMOVE:
      MouseMove(GET_X_LPARAM(lparam));
      return 0;
    case WM_TIMER:
      if (wparam == kDragTimer && selecting_) {
        if (drag_x_ < TextLeft() || drag_x_ > TextLeft() + ViewWidth()) MouseMove(drag_x_);
        return 0;
      }
      break;
    case WM_LBUTTONUP:
    case WM_CAPTURECHANGED:
      if (selecting_) {
        selecting_ = false;
        KillTimer(window_, kDragTimer);
        if (GetCapture() == window_) ReleaseCapture();
      }
      return 0;
    case WM_CONTEXTMENU:
      ContextMenu(GET_X_LPARAM(lparam), GET_Y_LPARAM(lparam));
      return 0;
    case WM_SETCURSOR:
      if (LOWORD(lparam) == HTCLIENT) {
        SetCursor(LoadCursorW(nullptr, IDC_IBEAM));
        return TRUE;
      }
      break;
    case WM_SETFONT:
      // A new font (the window moved to a monitor of another density): the
      // lines are as high as its own.
      font_ = reinterpret_cast<HFONT>(wparam);
      line_height_ = TextSize(font_, L"").cy;
      if (LOWORD(lparam) != 0) InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_GETFONT:
      return reinterpret_cast<LRESULT>(font_);
    case WM_SETTEXT:
      SetText(lparam != 0 ? std::wstring_view(reinterpret_cast<const wchar_t*>(lparam)) : std::wstring_view());
      return TRUE;
    case WM_GETTEXTLENGTH:
      return static_cast<LRESULT>(model_.Text().size());
    case WM_GETTEXT: {
      if (wparam == 0 || lparam == 0) return 0;
      const std::size_t copied = std::min<std::size_t>(model_.Text().size(), wparam - 1);
      auto* buffer = reinterpret_cast<wchar_t*>(lparam);
      std::copy_n(Units(0), copied, buffer);
      buffer[copied] = L'\0';
      return static_cast<LRESULT>(copied);
    }
    case EM_GETSEL: {
      const auto start = static_cast<DWORD>(SelectionStart()), end = static_cast<DWORD>(SelectionEnd());
      if (wparam != 0) *reinterpret_cast<DWORD*>(wparam) = start;
      if (lparam != 0) *reinterpret_cast<DWORD*>(lparam) = end;
      return MAKELRESULT(std::min<DWORD>(start, 0xFFFF), std::min<DWORD>(end, 0xFFFF));
    }
    case EM_SETSEL: {
      // -1 as the start removes the selection; -1 as the end means the end.
      const auto start = static_cast<int>(wparam), end = static_cast<int>(lparam);
      if (start == -1) {
        Select(model_.Caret(), model_.Caret());
      } else {
        Select(static_cast<std::size_t>(start), end < 0 ? model_.Text().size() : static_cast<std::size_t>(end));
      }
      return 0;
    }
    case EM_REPLACESEL:
      ReplaceSelection(lparam != 0 ? reinterpret_cast<const wchar_t*>(lparam) : L"");
      return 0;
    case EM_SETLIMITTEXT:
      return 0;  // no limit of its own, whatever is asked
    case EM_GETLIMITTEXT:
      return 0x7FFFFFFE;
    case EM_CANUNDO:
      return model_.CanUndo();
    case EM_UNDO:
    case WM_UNDO:
      Undo();
      return TRUE;
    case EM_EMPTYUNDOBUFFER:
      model_.ForgetUndo();
      return 0;
    case WM_COPY:
      Copy();
      return 0;
    case WM_CUT:
      Cut();
      return 0;
    case WM_PASTE:
      Paste();
      return 0;
    case WM_CLEAR:
      Clear();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

}  // namespace platform::win32
