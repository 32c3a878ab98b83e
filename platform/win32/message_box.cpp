#include "platform/message_box.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <cstring>

#include "platform/application.h"
#include "platform/error_boundary.h"
#include "platform/message_display.h"
#include "platform/win32/accessible_object.h"
#include "platform/win32/density.h"
#include "platform/win32/font.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_message_box.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace platform::win32 {
namespace {

constexpr wchar_t kBoxClass[] = L"KotorinaMessageBox";
constexpr wchar_t kTextClass[] = L"KotorinaMessageText";
constexpr UINT_PTR kSubclass = 1;

constexpr DWORD kBoxStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN;
constexpr DWORD kBoxExStyle = WS_EX_DLGMODALFRAME;

std::vector<MessageBoxWindow*>& OpenBoxes() {
  static std::vector<MessageBoxWindow*> boxes;
  return boxes;
}

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

LRESULT CALLBACK BoxProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  BindOnCreate(window, message, lparam);
  auto* box = BoundObject<MessageBoxWindow>(window);
  if (box == nullptr || box->Handle() == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return GuardedMessage([&] { return box->HandleBoxMessage(message, wparam, lparam); });
}

LRESULT CALLBACK TextProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  BindOnCreate(window, message, lparam);
  auto* box = BoundObject<MessageBoxWindow>(window);
  if (box == nullptr || box->TextWindow() == nullptr) return DefWindowProcW(window, message, wparam, lparam);
  return GuardedMessage([&] { return box->HandleTextMessage(message, wparam, lparam); });
}

// The box's one button holds the focus for as long as the box is open, so
// the box's keys come to it.
LRESULT CALLBACK ButtonProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam, UINT_PTR,
                                 DWORD_PTR reference) {
  auto* box = reinterpret_cast<MessageBoxWindow*>(reference);
  return GuardedMessage([&]() -> LRESULT {
    switch (message) {
      case WM_KEYDOWN:
        if (box->HandleKey(wparam)) return 0;
        break;
      case WM_CHAR:
        // Enter, Esc and Ctrl+C as characters: the system would beep.
        if (wparam == L'\r' || wparam == L'\n' || wparam == 0x1B || wparam == 0x03 || wparam == L'\t') return 0;
        break;
      case WM_MOUSEWHEEL:
        return SendMessageW(box->TextWindow(), message, wparam, lparam);
      case WM_NCDESTROY:
        RemoveWindowSubclass(window, ButtonProcedure, kSubclass);
        break;
      default:
        break;
    }
    return DefSubclassProc(window, message, wparam, lparam);
  });
}

// The monitor of the window the box belongs to, else the primary one.
HMONITOR MonitorHandleOf(HWND window) {
  return window != nullptr ? MonitorFromWindow(window, MONITOR_DEFAULTTONEAREST)
                           : MonitorFromPoint({0, 0}, MONITOR_DEFAULTTOPRIMARY);
}

MONITORINFO MonitorOf(HWND window) {
  HMONITOR monitor = MonitorHandleOf(window);
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (monitor == nullptr || !GetMonitorInfoW(monitor, &info)) {
    info.rcMonitor = {0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
    SystemParametersInfoW(SPI_GETWORKAREA, 0, &info.rcWork, 0);
  }
  return info;
}

Rect FromRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// A line of the message longer than this is shown as several (platform/
// message_display.h), each measured on its own and only once it shows.
constexpr std::size_t kLongestShownLine = 1024;

}  // namespace

void RegisterMessageBoxClasses() {
  EnsureWindowClass({.name = kBoxClass, .procedure = BoxProcedure, .style = CS_SAVEBITS, .background = COLOR_BTNFACE});
  EnsureWindowClass({.name = kTextClass, .procedure = TextProcedure, .background = COLOR_BTNFACE});
}

MessageBoxWindow::MessageBoxWindow(HWND owner, const MessageBoxContent& content) : content_(content), owner_(owner) {
  RegisterMessageBoxClasses();
  // Measured and drawn at the density of the monitor it opens on.
  const int density = MonitorDensity(MonitorHandleOf(owner));
  font_ = CreateMessageFont(density);
  const SIZE letters = TextSize(font_, L"ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz");
  measures_.units = {static_cast<int>(letters.cx / 52), static_cast<int>(letters.cy)};
  const MONITORINFO monitor = MonitorOf(owner);
  measures_.monitor = FromRect(monitor.rcMonitor);
  measures_.work_area = FromRect(monitor.rcWork);
  const RECT frame = FrameAround({0, 0, 0, 0}, kBoxStyle, kBoxExStyle, density);
  measures_.frame = {frame.right - frame.left, frame.bottom - frame.top};
  measures_.scroll_bar_width = MetricAt(SM_CXVSCROLL, density);
  const std::wstring button = Widen(content.button);
  measures_.button_caption_width = TextSize(font_, button).cx;
  if (content.icon == MessageIcon::kStop) {
    icon_ = LoadIconW(nullptr, IDI_HAND);
    measures_.icon = {MetricAt(SM_CXICON, density), MetricAt(SM_CYICON, density)};
  }

  // What the box shows of the message: its lines, each quoted stretch
  // isolated from the box's own words.
  text_ = std::make_unique<MessageText>(ShownLines(content.text, content.quoted, kLongestShownLine), font_,
                                        8 * measures_.units.average_char_width);
  text_->LayOut(MessageWrapWidth(measures_.monitor), MaxMessageTextWidth(measures_), MaxMessageTextHeight(measures_));
  measures_.text = {text_->Extent().cx, text_->Extent().cy};
  layout_ = LayOutMessageBox(measures_);

  const RECT outer = FrameAround({0, 0, layout_.client.width, layout_.client.height}, kBoxStyle, kBoxExStyle, density);
  window_ = CreateWindowExW(kBoxExStyle, kBoxClass, Widen(content.caption).c_str(), kBoxStyle, layout_.frame_position.x,
                            layout_.frame_position.y, outer.right - outer.left, outer.bottom - outer.top, owner,
                            nullptr, Instance(), this);
  if (window_ == nullptr) {
    const DWORD error = GetLastError();
    DeleteObject(font_);
    throw SystemError("CreateWindowEx", error);
  }
  const Rect& t = layout_.text;
  text_window_ = CreateWindowExW(0, kTextClass, L"", WS_CHILD | WS_VISIBLE | (layout_.text_scrolls ? WS_VSCROLL : 0),
                                 t.left, t.top, t.width, t.height, window_, nullptr, Instance(), this);
  const Rect& b = layout_.button;
  button_ = CreateWindowExW(0, L"BUTTON", button.c_str(), WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, b.left,
                            b.top, b.width, b.height, window_, reinterpret_cast<HMENU>(IDCANCEL), Instance(), nullptr);
  if (text_window_ == nullptr || button_ == nullptr) {
    const DWORD error = GetLastError();
    DestroyWindow(window_);
    DeleteObject(font_);
    throw SystemError("CreateWindowEx", error);
  }
  SendMessageW(button_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  SetWindowSubclass(button_, ButtonProcedure, kSubclass, reinterpret_cast<DWORD_PTR>(this));
  if (layout_.text_scrolls) {
    RECT view;
    GetClientRect(text_window_, &view);
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    info.nMax = std::max(0, static_cast<int>(text_->Extent().cy) - 1);
    info.nPage = static_cast<UINT>(view.bottom);
    info.nPos = 0;
    SetScrollInfo(text_window_, SB_VERT, &info, FALSE);
  }
  // The message is the text window's own text, for screen readers.
  SetWindowTextW(text_window_, Widen(content.text).c_str());
}

MessageBoxWindow::~MessageBoxWindow() {
  if (window_ != nullptr) DestroyWindow(window_);
  if (font_ != nullptr) DeleteObject(font_);
}

void MessageBoxWindow::Execute() {
  // Modal to the whole program: every other window of it takes no input
  // while the box is up.
  std::vector<HWND> disabled;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        auto* windows = reinterpret_cast<std::vector<HWND>*>(list);
        if (IsWindowVisible(window) && IsWindowEnabled(window)) windows->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&disabled));
  std::erase(disabled, window_);
  for (HWND window : disabled) EnableWindow(window, FALSE);

  OpenBoxes().push_back(this);
  ShowWindow(window_, SW_SHOWNORMAL);
  SetForegroundWindow(window_);
  SetFocus(button_);
  MSG message;
  while (!ended_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // Told to quit while open: end as if cancelled, and hand the quit
      // request on to the loop around this one.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) break;
    Guarded([&] {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    });
  }
  std::erase(OpenBoxes(), this);

  // The windows come back before the box goes, so that the activation
  // returns to the program and not to another one.
  for (HWND window : disabled) {
    if (IsWindow(window)) EnableWindow(window, TRUE);
  }
  ShowWindow(window_, SW_HIDE);
}

LRESULT MessageBoxWindow::HandleBoxMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) End();
      return 0;
    case WM_CLOSE:
      End();
      return 0;
    case WM_ACTIVATE:
      if (LOWORD(wparam) != WA_INACTIVE) {
        SetFocus(button_);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      SetFocus(button_);
      return 0;
    case WM_MOUSEWHEEL:
      return SendMessageW(text_window_, message, wparam, lparam);
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(GetSysColorBrush(COLOR_BTNFACE));
    case WM_SYSCOLORCHANGE:
      // The box paints in the system's colours as they are: told of a new
      // scheme, it paints again, and tells its button, which only a
      // top-level window hears of it through.
      SendMessageW(button_, message, wparam, lparam);
      RedrawWindow(window_, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
      return 0;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(window_, &paint);
      if (icon_ != nullptr) {
        const Rect& r = layout_.icon;
        DrawIconEx(dc, r.left, r.top, icon_, r.width, r.height, 0, nullptr, DI_NORMAL);
      }
      EndPaint(window_, &paint);
      return 0;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wparam, lparam);
}

LRESULT MessageBoxWindow::HandleTextMessage(UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC dc = BeginPaint(text_window_, &paint);
      SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
      const LONG height_before = text_->Extent().cy;
      text_->Paint(dc, 0, -scroll_, paint.rcPaint);
      EndPaint(text_window_, &paint);
      // What was measured now may be taller or shorter than estimated.
      if (text_->Extent().cy != height_before) TextHeightChanged(height_before);
      return 0;
    }
    case WM_VSCROLL:
      Scroll(LOWORD(wparam));
      return 0;
    case WM_MOUSEWHEEL: {
      const int notches = GET_WHEEL_DELTA_WPARAM(wparam) / WHEEL_DELTA;
      UINT lines = 3;
      SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
      ScrollTo(scroll_ - notches * static_cast<int>(lines) * text_->LineHeight());
      return 0;
    }
    case WM_MOUSEACTIVATE:
      return MA_NOACTIVATE;
    case WM_GETOBJECT:
      // Read as the box's text when it opens, as the system's own box's is.
      return AnswerAccessibleObject(text_window_, wparam, lparam, kStaticTextKind);
    default:
      break;
  }
  return DefWindowProcW(text_window_, message, wparam, lparam);
}

bool MessageBoxWindow::HandleKey(WPARAM key) {
  const bool ctrl = Held(VK_CONTROL), shift = Held(VK_SHIFT), alt = Held(VK_MENU);
  if (key == 'C' && ctrl && !shift && !alt) {
    // The beep, then the clipboard; a clipboard that cannot be taken is an
    // error the program reports, and the box stays open behind its report.
    Guarded([this] { CopyMessageBox(content_); });
    return true;
  }
  TextScroll scroll = Scrolled();
  switch (PressBoxKey(StrokeOf(key, 0), layout_.text_scrolls ? &scroll : nullptr)) {
    case BoxKeyAction::kEndsTheBox:
      End();
      return true;
    case BoxKeyAction::kTaken:
      ScrollTo(scroll.Position());
      return true;
    case BoxKeyAction::kNotTheBoxs:
      break;
  }
  return false;
}

TextScroll MessageBoxWindow::Scrolled() const {
  RECT view{};
  GetClientRect(text_window_, &view);
  return TextScroll(static_cast<int>(text_->Extent().cy), static_cast<int>(view.bottom), text_->LineHeight(), scroll_);
}

void MessageBoxWindow::Scroll(int request, int lines) {
  if (!layout_.text_scrolls) return;
  TextScroll scroll = Scrolled();
  switch (request) {
    case SB_LINEUP:
      scroll.ByLines(-lines);
      break;
    case SB_LINEDOWN:
      scroll.ByLines(lines);
      break;
    case SB_PAGEUP:
      scroll.ByPages(-1);
      break;
    case SB_PAGEDOWN:
      scroll.ByPages(1);
      break;
    case SB_TOP:
      scroll.ToTop();
      break;
    case SB_BOTTOM:
      scroll.ToEnd();
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      GetScrollInfo(text_window_, SB_VERT, &info);
      scroll.To(info.nTrackPos);
      break;
    }
    default:
      break;
  }
  ScrollTo(scroll.Position());
}

void MessageBoxWindow::ScrollTo(int position) {
  if (!layout_.text_scrolls) return;
  TextScroll scroll = Scrolled();
  scroll.To(position);
  position = scroll.Position();
  if (position == scroll_) return;
  const int by = scroll_ - position;
  scroll_ = position;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_POS;
  info.nPos = position;
  SetScrollInfo(text_window_, SB_VERT, &info, TRUE);
  ScrollWindowEx(text_window_, 0, by, nullptr, nullptr, nullptr, nullptr, SW_INVALIDATE | SW_ERASE);
}

void MessageBoxWindow::TextHeightChanged(int height_before) {
  if (!layout_.text_scrolls) return;
  RECT view{};
  GetClientRect(text_window_, &view);
  TextScroll scroll(height_before, static_cast<int>(view.bottom), text_->LineHeight(), scroll_);
  scroll.ContentChanged(static_cast<int>(text_->Extent().cy));
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_POS;
  info.nMin = 0;
  info.nMax = std::max(0, static_cast<int>(text_->Extent().cy) - 1);
  info.nPos = scroll.Position();
  SetScrollInfo(text_window_, SB_VERT, &info, TRUE);
  if (scroll.Position() != scroll_) {
    scroll_ = scroll.Position();
    InvalidateRect(text_window_, nullptr, TRUE);
  }
}

MessageBoxWindow* OpenMessageBoxWindow() { return OpenBoxes().empty() ? nullptr : OpenBoxes().back(); }

HWND OpenMessageBox() {
  MessageBoxWindow* box = OpenMessageBoxWindow();
  return box != nullptr ? box->Handle() : nullptr;
}

}  // namespace platform::win32

namespace platform {
namespace {

// The window that owns the clipboard while it holds our text: the
// clipboard needs an owner window, and the box's is gone once it closes.
HWND ClipboardOwner() {
  static HWND owner = [] {
    WNDCLASSEXW description{};
    description.cbSize = sizeof description;
    description.lpfnWndProc = DefWindowProcW;
    description.hInstance = win32::Instance();
    description.lpszClassName = L"KotorinaClipboardOwner";
    RegisterClassExW(&description);
    return CreateWindowExW(0, description.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, win32::Instance(),
                           nullptr);
  }();
  return owner;
}

}  // namespace

void ShowMessageBox(const MessageBoxContent& content) {
  // It opens on its owner's monitor.
  RunOwnedBox(win32::BoxWindows(), [&](HWND owner) {
    win32::MessageBoxWindow box(owner, content);
    box.Execute();
  });
}

bool WriteSystemClipboard(std::string_view text) {
  const std::wstring wide = win32::Widen(text);
  HWND owner = ClipboardOwner();
  // Another program may hold the clipboard for a moment: a few short tries.
  bool opened = false;
  for (int attempt = 0; attempt < 5 && !opened; ++attempt) {
    opened = OpenClipboard(owner) != FALSE;
    if (!opened) Sleep(10);
  }
  if (!opened) return false;
  bool written = false;
  if (EmptyClipboard()) {
    const std::size_t bytes = (wide.size() + 1) * sizeof(wchar_t);
    if (HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes)) {
      if (void* target = GlobalLock(memory)) {
        std::memcpy(target, wide.c_str(), bytes);
        GlobalUnlock(memory);
        written = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
      }
      if (!written) GlobalFree(memory);
    }
  }
  CloseClipboard();
  return written;
}

void Beep() { MessageBeep(MB_OK); }

}  // namespace platform
