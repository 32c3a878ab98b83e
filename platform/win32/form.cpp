#include "platform/form.h"

#include <algorithm>

#include "platform/button.h"
#include "platform/form_layout.h"
#include "platform/label.h"
#include "platform/phase_marks.h"
#include "platform/screen.h"
#include "platform/win32/accessibility.h"
#include "platform/win32/density.h"
#include "platform/win32/font.h"
#include "platform/win32/native.h"
#include "platform/win32/palette.h"
#include "platform/win32/system_error.h"
#include "platform/win32/taskbar_preview.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"
#include "platform/window_placement.h"

namespace {

using platform::BorderStyle;
using platform::WindowDescription;
using platform::WindowState;
namespace win32 = platform::win32;

DWORD FrameStyle(const WindowDescription& window) {
  DWORD style = WS_CLIPCHILDREN;
  switch (window.border_style) {
    case BorderStyle::kNone:
      return style | WS_POPUP;
    case BorderStyle::kDialog:
      style |= WS_POPUP | WS_CAPTION;
      break;
    case BorderStyle::kSizeable:
      style |= WS_OVERLAPPED | WS_CAPTION | WS_THICKFRAME;
      if (window.border_icons.minimize) style |= WS_MINIMIZEBOX;
      if (window.border_icons.maximize) style |= WS_MAXIMIZEBOX;
      break;
  }
  if (window.border_icons.system_menu) style |= WS_SYSMENU;
  return style;
}

DWORD FrameExStyle(const WindowDescription& window) {
  return window.border_style == BorderStyle::kDialog ? WS_EX_DLGMODALFRAME : 0;
}

COLORREF ToColorRef(const TColor& color) {
  const Rgb rgb = platform::ResolveColor(color);
  return RGB(rgb.red, rgb.green, rgb.blue);
}

bool IsMainForm(const TForm& form) {
  return Application != nullptr && Application->MainForm() == &form && win32::ApplicationWindow() != nullptr;
}

// The frame where it was designed to stand if it fits the work area of the
// monitor there, else moved just enough to lie inside it.
void KeepOnScreen(HWND window) {
  RECT frame{};
  GetWindowRect(window, &frame);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromPoint({frame.left, frame.top}, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  const platform::Rect work{monitor.rcWork.left, monitor.rcWork.top, monitor.rcWork.right - monitor.rcWork.left,
                            monitor.rcWork.bottom - monitor.rcWork.top};
  const platform::Point at =
      platform::KeptInside(work, {frame.left, frame.top}, {frame.right - frame.left, frame.bottom - frame.top});
  if (at.x != frame.left || at.y != frame.top) {
    SetWindowPos(window, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

// BeginPaint and EndPaint in pairs, whatever the painting does: a painting
// that raised would otherwise leave its area invalid, and the window would
// be asked to paint it again, and fail again, for ever.
class PaintSession {
 public:
  explicit PaintSession(HWND window) : window_(window), dc_(BeginPaint(window, &paint_)) {}
  ~PaintSession() { EndPaint(window_, &paint_); }
  PaintSession(const PaintSession&) = delete;
  PaintSession& operator=(const PaintSession&) = delete;
  HDC Dc() const { return dc_; }
  const RECT& Area() const { return paint_.rcPaint; }

 private:
  HWND window_;
  PAINTSTRUCT paint_{};
  HDC dc_;
};

// A bitmap off screen, compatible with `dc`, as large as `area`, whose
// drawing coordinates are those of `dc`.
class OffscreenBuffer {
 public:
  OffscreenBuffer(HDC dc, const RECT& area)
      : dc_(CreateCompatibleDC(dc)),
        bitmap_(CreateCompatibleBitmap(dc, area.right - area.left, area.bottom - area.top)),
        previous_(SelectObject(dc_, bitmap_)) {
    SetViewportOrgEx(dc_, -area.left, -area.top, nullptr);
  }
  ~OffscreenBuffer() {
    SelectObject(dc_, previous_);
    DeleteObject(bitmap_);
    DeleteDC(dc_);
  }
  OffscreenBuffer(const OffscreenBuffer&) = delete;
  OffscreenBuffer& operator=(const OffscreenBuffer&) = delete;
  HDC Dc() const { return dc_; }

 private:
  HDC dc_;
  HBITMAP bitmap_;
  HGDIOBJ previous_;
};

// The window's colour over the whole client area, then every painted
// control in creation order, each later one over the earlier ones; the
// windowed controls are windows of their own above all of it. Drawn off
// screen first, so nothing flickers.
void PaintControls(TForm& form, HWND window, HDC dc, const RECT& area) {
  TForm::Impl& impl = form.GetImpl();
  RECT client;
  GetClientRect(window, &client);
  HBRUSH ground = CreateSolidBrush(win32::PaintColor(form, impl.color));
  FillRect(dc, &client, ground);
  DeleteObject(ground);
  const int border = form.BorderWidth();
  for (TControl* control : form.Controls()) {
    const TControl::Impl& painted = control->GetImpl();
    if (control->Windowed() || !painted.paint) continue;
    const platform::Rect bounds = control->BoundsRect();
    const RECT box{border + bounds.left, border + bounds.top, border + bounds.Right(), border + bounds.Bottom()};
    RECT overlap;
    if (!IntersectRect(&overlap, &box, &area)) continue;
    painted.paint(dc, box.left, box.top);
  }
}

void Paint(TForm& form, HWND window) {
  TForm::Impl& impl = form.GetImpl();
  const PaintSession session(window);
  const RECT& area = session.Area();
  if (area.right <= area.left || area.bottom <= area.top) return;
  if (impl.palettized) {
    // Straight onto the window, through the palette: an off-screen bitmap of
    // a palette device would need its own.
    if (impl.palette == nullptr) impl.palette = win32::MakeFormPalette(form);
    SelectPalette(session.Dc(), impl.palette, FALSE);
    RealizePalette(session.Dc());
    PaintControls(form, window, session.Dc(), area);
    return;
  }
  const OffscreenBuffer buffer(session.Dc(), area);
  PaintControls(form, window, buffer.Dc(), area);
  BitBlt(session.Dc(), area.left, area.top, area.right - area.left, area.bottom - area.top, buffer.Dc(), area.left,
         area.top, SRCCOPY);
}

// Activation: the form gives the focus as it does on every port; while
// minimised, the window keeps none.
LRESULT Activated(TForm& form, HWND window, WPARAM wparam, LPARAM lparam) {
  if (LOWORD(wparam) != WA_INACTIVE && HIWORD(wparam) == 0 && form.Activated()) return 0;
  return DefWindowProcW(window, WM_ACTIVATE, wparam, lparam);
}

// The desktop's colours changed while the program runs: the window and its
// controls take up the new ones, and the system's own controls are told, as
// only top-level windows hear of it.
void FollowScheme(TForm& form, HWND window, UINT message) {
  TForm::Impl& impl = form.GetImpl();
  const COLORREF color = ToColorRef(form.Color());
  const COLORREF text_color = ToColorRef(form.FontColor());
  if (color != impl.color) {
    HBRUSH brush = CreateSolidBrush(color);
    if (brush != nullptr) {
      DeleteObject(impl.brush);
      impl.brush = brush;
    }
  }
  impl.color = color;
  impl.text_color = text_color;
  if (impl.palette != nullptr) {
    // Made again, with the scheme's colours, when next painted.
    DeleteObject(impl.palette);
    impl.palette = nullptr;
  }
  for (TControl* control : form.Controls()) {
    const TControl::Impl& native = control->GetImpl();
    if (native.follow_scheme) native.follow_scheme();
    if (message == WM_SYSCOLORCHANGE && native.window != nullptr) SendMessageW(native.window, message, 0, 0);
  }
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN);
}

void RealizePalette(TForm& form, HWND window) {
  HDC dc = GetDC(window);
  SelectPalette(dc, form.GetImpl().palette, FALSE);
  if (RealizePalette(dc) != 0) InvalidateRect(window, nullptr, FALSE);
  ReleaseDC(window, dc);
}

LRESULT HandleMessage(TForm& form, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  TForm::Impl& impl = form.GetImpl();
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_GETOBJECT:
      // A client that starts from the form reaches the named controls
      // through it: their names are given before it does.
      win32::StartAccessibility();
      break;
    case WM_PAINT:
      platform::MarkPhase("paint");
      Paint(form, window);
      // The taskbar's picture of the program is the main window's.
      if (IsMainForm(form)) win32::InvalidateTaskbarPreview(win32::ApplicationWindow());
      return 0;
    case WM_PRINTCLIENT: {
      // Drawn into another's device context: the taskbar's picture.
      RECT client;
      GetClientRect(window, &client);
      PaintControls(form, window, reinterpret_cast<HDC>(wparam), client);
      return 0;
    }
    case WM_CTLCOLORBTN:
      return reinterpret_cast<LRESULT>(impl.brush);
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED && lparam != 0) {
        if (auto* button = dynamic_cast<TButton*>(win32::ControlOf(reinterpret_cast<HWND>(lparam)))) {
          button->Click();
          return 0;
        }
      }
      break;
    case WM_ACTIVATE:
      return Activated(form, window, wparam, lparam);
    case WM_SETFOCUS:
      if (form.GiveFocusBack()) return 0;
      break;
    case WM_GETMINMAXINFO:
      // One size only, maximised or not.
      if (impl.fixed_frame.cx > 0) {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMinTrackSize = info->ptMaxTrackSize = info->ptMaxSize = {impl.fixed_frame.cx, impl.fixed_frame.cy};
        return 0;
      }
      break;
    case WM_WINDOWPOSCHANGING:
      // Whoever asks for another size (a window manager maximising without
      // asking for the limits, say) gets the one size all the same.
      if (impl.fixed_frame.cx > 0 && !IsIconic(window)) {
        auto* position = reinterpret_cast<WINDOWPOS*>(lparam);
        if ((position->flags & SWP_NOSIZE) == 0) {
          position->cx = impl.fixed_frame.cx;
          position->cy = impl.fixed_frame.cy;
        }
      }
      break;
    case WM_SYSCOMMAND:
      // Minimizing the main window minimizes the program as a whole.
      if ((wparam & 0xFFF0) == SC_MINIMIZE && IsMainForm(form)) {
        win32::MinimizeProgram(true);
        return 0;
      }
      break;
    case WM_CLOSE:
      // Nothing vetoes closing the main window: it ends the program.
      if (Application != nullptr && Application->MainForm() == &form) {
        Application->Terminate();
      } else {
        ShowWindow(window, SW_HIDE);
      }
      return 0;
    case WM_SYSCOLORCHANGE:
    case WM_SETTINGCHANGE:
      FollowScheme(form, window, message);
      break;
    case WM_DPICHANGED: {
      // On a monitor of another density: laid out again for it, at the
      // position the system suggests; the size is the layout's own.
      form.ChangeDensity(HIWORD(wparam));
      const auto* suggested = reinterpret_cast<const RECT*>(lparam);
      if (suggested != nullptr) {
        SetWindowPos(window, nullptr, suggested->left, suggested->top, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      }
      return 0;
    }
    case WM_QUERYNEWPALETTE:
      if (impl.palette == nullptr) break;
      RealizePalette(form, window);
      return TRUE;
    case WM_PALETTECHANGED:
      if (impl.palette != nullptr && reinterpret_cast<HWND>(wparam) != window) RealizePalette(form, window);
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK FormProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  win32::BindOnCreate(window, message, lparam);
  TForm* form = win32::BoundObject<TForm>(window);
  if (form == nullptr || !form->GetImpl().window) return DefWindowProcW(window, message, wparam, lparam);
  return win32::GuardedMessage([&] { return HandleMessage(*form, window, message, wparam, lparam); });
}

}  // namespace

namespace platform::win32 {

void RegisterFormClass() {
  EnsureWindowClass({.name = L"KotorinaForm", .procedure = FormProcedure, .style = CS_DBLCLKS});
}

void BoundsChanged(TControl& control, const platform::Rect& old_bounds) {
  TForm& form = control.Owner();
  HWND window = Window(form);
  if (window != nullptr && !control.Windowed()) {
    const int border = form.BorderWidth();
    const platform::Rect bounds = control.BoundsRect();
    for (const platform::Rect& r : {old_bounds, bounds}) {
      const RECT box{border + r.left, border + r.top, border + r.Right(), border + r.Bottom()};
      InvalidateRect(window, &box, FALSE);
    }
  }
  form.AdjustSize();
}

}  // namespace platform::win32

TForm::TForm(TObject* /*owner*/, const platform::FormDescription& description, const platform::HandlerTable& handlers,
             int pixels_per_inch)
    : name_(description.name),
      border_width_(std::max(0, description.window.border_width)),
      auto_size_(description.window.auto_size) {
  try {
    Build(description, handlers, pixels_per_inch);
  } catch (...) {
    // No destructor runs for a window whose building failed: take down what
    // was built, or its hidden window would outlive it.
    owned_controls_.clear();
    controls_.clear();
    if (impl_ != nullptr && impl_->window != nullptr) {
      DestroyWindow(impl_->window);
    }
    throw;
  }
}

void TForm::MakeWindow(const WindowDescription& window, int pixels_per_inch) {
  impl_ = std::make_unique<Impl>();
  Impl& impl = *impl_;
  impl.style = FrameStyle(window);
  impl.ex_style = FrameExStyle(window);
  impl.color = ToColorRef(window.color);
  impl.text_color = ToColorRef(window.font.color);
  impl.brush = CreateSolidBrush(impl.color);
  impl.palettized = platform::ScreenBitsPerPixel() <= 8;
  // The font first follows the screen's density; the layout then follows the
  // font (TForm::CreateControls).
  impl.font_height = platform::ScaledFontHeight(window, pixels_per_inch);
  impl.font = win32::CreateWindowFont(window.font.name, impl.font_height);
  impl.state_before_shown = window.window_state;

  win32::RegisterFormClass();
  // Owned by the application's window, the window has no taskbar entry of
  // its own: the program's one entry is the application's.
  HWND created = CreateWindowExW(impl.ex_style, L"KotorinaForm", win32::Widen(window.caption).c_str(), impl.style,
                                 window.left, window.top, window.width, window.height, win32::ApplicationWindow(),
                                 nullptr, win32::Instance(), this);
  if (created == nullptr) throw win32::SystemError("CreateWindowEx", GetLastError());
  impl.window = created;
  if (Application != nullptr) {
    const TApplication::Impl& application = Application->GetImpl();
    SendMessageW(created, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(application.big_icon));
    SendMessageW(created, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(application.small_icon));
  }
  if (!auto_size_) {
    RECT client;
    GetClientRect(created, &client);
    impl.control_area = {std::max(0, static_cast<int>(client.right) - 2 * border_width_),
                         std::max(0, static_cast<int>(client.bottom) - 2 * border_width_)};
  }
}

TForm::~TForm() {
  owned_controls_.clear();
  if (impl_ == nullptr) return;
  if (impl_->window != nullptr) {
    DestroyWindow(impl_->window);
  }
  if (impl_->font != nullptr && impl_->font != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(impl_->font);
  if (impl_->brush != nullptr) DeleteObject(impl_->brush);
  if (impl_->palette != nullptr) DeleteObject(impl_->palette);
}

void TForm::ArrangeControls() {
  // Windowed controls lie above every painted one (which the window draws
  // beneath them), each later one above the earlier ones. Those with an
  // accessible name get it, all in one go.
  std::vector<std::pair<HWND, std::string>> names;
  for (TControl* control : controls_) {
    if (HWND window = win32::Window(*control)) {
      SetWindowPos(window, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
      if (const std::string& name = control->GetImpl().accessible_name; !name.empty()) names.emplace_back(window, name);
    }
  }
  win32::AnnounceAs(names);
}

int TForm::TextHeight() const { return win32::TextHeight(impl_->font); }

void TForm::SetControlAreaSize(platform::Size size) {
  Impl& impl = *impl_;
  impl.control_area = size;
  // The frame the system draws at the window's own density.
  const RECT frame = win32::FrameAround({0, 0, size.width + 2 * border_width_, size.height + 2 * border_width_},
                                        impl.style, impl.ex_style, win32::WindowDensity(impl.window));
  impl.fixed_frame = {frame.right - frame.left, frame.bottom - frame.top};
  SetWindowPos(impl.window, nullptr, 0, 0, impl.fixed_frame.cx, impl.fixed_frame.cy,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  InvalidateRect(impl.window, nullptr, FALSE);
}

void TForm::ChangeDensity(int pixels_per_inch) {
  if (pixels_per_inch <= 0 || pixels_per_inch == pixels_per_inch_) return;
  Impl& impl = *impl_;
  pixels_per_inch_ = pixels_per_inch;
  HFONT previous = impl.font;
  impl.font_height = platform::ScaledFontHeight(designed_window_, pixels_per_inch);
  impl.font = win32::CreateWindowFont(designed_window_.font.name, impl.font_height);
  const int text_height = TextHeight();
  // An entry field is a line of text high, as when it was made.
  const int edit_height = platform::EditHeight(win32::TextSize(impl.font, L"").cy);
  // Every control is placed before the window fits them once.
  adjusting_ = true;
  for (std::size_t i = 0; i < controls_.size() && i < designed_controls_.size(); ++i) {
    TControl& control = *controls_[i];
    platform::Rect bounds = platform::ScaledBounds(designed_controls_[i], text_height, designed_window_.text_height);
    if (HWND window = win32::Window(control)) {
      SendMessageW(window, WM_SETFONT, reinterpret_cast<WPARAM>(impl.font), FALSE);
      if (designed_controls_[i].class_name == "TEdit") bounds.height = edit_height;
    }
    control.SetBoundsRect(bounds);
    // A label takes its caption's size in the new font, from its corner.
    if (auto* label = dynamic_cast<TLabel*>(&control)) label->SetCaption(win32::Narrow(label->GetImpl().caption));
  }
  adjusting_ = false;
  if (previous != nullptr && previous != GetStockObject(DEFAULT_GUI_FONT)) DeleteObject(previous);
  if (auto_size_) {
    AdjustSize();
  } else {
    InvalidateRect(impl.window, nullptr, TRUE);
  }
}

void TForm::Show() {
  AdjustSize();
  Impl& impl = *impl_;
  if (!impl.shown) KeepOnScreen(impl.window);
  if (IsMainForm(*this) && win32::ProgramMinimized()) {
    // Only the taskbar entry shows; the window comes with its restoring.
    win32::ShowOnRestore(impl.window);
    return;
  }
  if (IsWindowVisible(impl.window)) {
    SetForegroundWindow(impl.window);
    return;
  }
  int command = SW_SHOWNORMAL;
  if (!impl.shown) {
    if (impl.state_before_shown == WindowState::kMaximized) command = SW_SHOWMAXIMIZED;
    if (impl.state_before_shown == WindowState::kMinimized) command = SW_SHOWMINNOACTIVE;
  }
  impl.shown = true;
  if (IsMainForm(*this)) win32::ShowTaskbarEntry();
  ShowWindow(impl.window, command);
}

void TForm::Close() { SendMessageW(impl_->window, WM_CLOSE, 0, 0); }

WindowState TForm::State() const {
  if (IsMainForm(*this) && win32::ProgramMinimized()) return WindowState::kMinimized;
  if (IsIconic(impl_->window)) return WindowState::kMinimized;
  if (IsZoomed(impl_->window)) return WindowState::kMaximized;
  if (!IsWindowVisible(impl_->window)) return impl_->state_before_shown;
  return WindowState::kNormal;
}

void TForm::SetState(WindowState state) {
  Impl& impl = *impl_;
  const bool main = IsMainForm(*this);
  if (state == WindowState::kMinimized && main) {
    win32::MinimizeProgram(false);
    return;
  }
  if (main && win32::ProgramMinimized()) win32::RestoreProgram();
  if (!IsWindowVisible(impl.window)) {
    impl.state_before_shown = state;
    return;
  }
  switch (state) {
    case WindowState::kMinimized:
      ShowWindow(impl.window, SW_MINIMIZE);
      break;
    case WindowState::kMaximized:
      ShowWindow(impl.window, SW_MAXIMIZE);
      break;
    case WindowState::kNormal:
      if (IsIconic(impl.window) || IsZoomed(impl.window)) ShowWindow(impl.window, SW_RESTORE);
      break;
  }
}
