#include "platform/application.h"

#include <algorithm>

#include "platform/application_title.h"
#include "platform/locale_settings.h"
#include "platform/win32/icons.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system_error.h"
#include "platform/win32/system_message_box.h"
#include "platform/win32/taskbar_preview.h"
#include "platform/win32/wide_text.h"
#include "platform/win32/window_class.h"

namespace win32 = platform::win32;

namespace {

// Posted to the application window to read the settings once the
// announcements at hand are all in.
constexpr UINT kReadSettings = WM_APP + 1;

// Sent by a new taskbar (after Explorer restarts, say): the settings are
// read again, as after a change.
UINT TaskbarCreatedMessage() {
  static const UINT message = RegisterWindowMessageW(L"TaskbarCreated");
  return message;
}

TApplication::Impl* Current() { return Application != nullptr ? &Application->GetImpl() : nullptr; }

HWND MainWindow() {
  return Application != nullptr && Application->MainForm() != nullptr ? win32::Window(*Application->MainForm())
                                                                      : nullptr;
}

// The window to bring to the front: an open message box, the system's or
// ours, else the main window.
HWND FrontWindow() {
  if (const win32::SystemBox* box = win32::OpenSystemBox(); box != nullptr && box->window != nullptr) {
    return box->window;
  }
  if (HWND box = win32::OpenMessageBox()) return box;
  return MainWindow();
}

LRESULT HandleMessage(TApplication& application, HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  if (message == TaskbarCreatedMessage()) {
    application.NoteSettingsChange();
    return 0;
  }
  if (win32::HandleTaskbarPreviewMessage(window, MainWindow(), message, lparam)) return 0;
  switch (message) {
    case WM_SETTINGCHANGE:
      application.NoteSettingsChange();
      return 0;
    case kReadSettings:
      application.ReadSettings();
      return 0;
    case WM_SYSCOMMAND:
      // What the taskbar entry asks of the program: the application window
      // stands for all of it.
      switch (wparam & 0xFFF0) {
        case SC_MINIMIZE:
          win32::MinimizeProgram(true);
          return 0;
        case SC_RESTORE:
          win32::RestoreProgram();
          return 0;
        case SC_CLOSE:
          // While a box is up the main window takes nothing, not even this.
          if (HWND main = MainWindow(); main != nullptr && IsWindowEnabled(main)) PostMessageW(main, WM_CLOSE, 0, 0);
          return 0;
        default:
          break;
      }
      break;
    case WM_CLOSE:
      if (HWND main = MainWindow(); main != nullptr && IsWindowEnabled(main)) PostMessageW(main, WM_CLOSE, 0, 0);
      return 0;
    case WM_ACTIVATE:
      // Activated through the taskbar entry: the program's front window takes
      // the activation on.
      if (LOWORD(wparam) != WA_INACTIVE && !IsIconic(window)) {
        if (HWND front = FrontWindow(); front != nullptr && IsWindowVisible(front)) SetActiveWindow(front);
        return 0;
      }
      break;
    case WM_QUERYENDSESSION:
      // Nothing of the program's stands in the way of the session's end.
      return TRUE;
    case WM_ENDSESSION:
      // The user logs off or the system shuts down: the loop ends as after a
      // close, and the program takes itself down in order.
      if (wparam != FALSE) application.EndLoop();
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window, message, wparam, lparam);
}

LRESULT CALLBACK ApplicationProcedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  win32::BindOnCreate(window, message, lparam);
  auto* application = win32::BoundObject<TApplication>(window);
  if (application == nullptr || application->GetImpl().window == nullptr) {
    return DefWindowProcW(window, message, wparam, lparam);
  }
  return win32::GuardedMessage([&] { return HandleMessage(*application, window, message, wparam, lparam); });
}

}  // namespace

namespace platform::win32 {

void RegisterApplicationClass() {
  EnsureWindowClass({.name = L"KotorinaApplication", .procedure = ApplicationProcedure});
}

HWND ApplicationWindow() {
  TApplication::Impl* impl = Current();
  return impl != nullptr ? impl->window : nullptr;
}

bool ProgramMinimized() {
  TApplication::Impl* impl = Current();
  return impl != nullptr && impl->minimized;
}

void ShowTaskbarEntry() {
  HWND window = ApplicationWindow();
  if (window == nullptr || IsWindowVisible(window)) return;
  SetWindowPos(window, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void ShowOnRestore(HWND window) {
  TApplication::Impl* impl = Current();
  if (impl == nullptr) return;
  auto& hidden = impl->hidden_while_minimized;
  if (std::find(hidden.begin(), hidden.end(), window) == hidden.end()) hidden.insert(hidden.begin(), window);
}

void MinimizeProgram(bool activate) {
  TApplication::Impl* impl = Current();
  if (impl == nullptr || impl->window == nullptr || impl->minimized) return;
  impl->minimized = true;
  // The program's visible windows, topmost first; they come back bottom
  // first, so their order stays.
  std::vector<HWND> visible;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM list) -> BOOL {
        if (window != ApplicationWindow() && IsWindowVisible(window)) {
          reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&visible));
  for (HWND window : visible) {
    ShowWindow(window, SW_HIDE);
    ShowOnRestore(window);
  }
  InvalidateTaskbarPreview(impl->window);
  ShowWindow(impl->window, activate ? SW_MINIMIZE : SW_SHOWMINNOACTIVE);
}

void RestoreProgram() {
  TApplication::Impl* impl = Current();
  if (impl == nullptr || impl->window == nullptr || !impl->minimized) return;
  impl->minimized = false;
  if (IsIconic(impl->window)) ShowWindow(impl->window, SW_RESTORE);
  const std::vector<HWND> hidden = std::exchange(impl->hidden_while_minimized, {});
  for (HWND window : hidden) {
    if (IsWindow(window)) ShowWindow(window, SW_SHOWNA);
  }
  if (HWND front = FrontWindow(); front != nullptr && IsWindowVisible(front)) SetForegroundWindow(front);
}

}  // namespace platform::win32

TApplication::TApplication(std::string_view executable_path, const platform::ProgramIdentity& identity)
    : title_(platform::TitleFromExecutablePath(executable_path)), impl_(std::make_unique<Impl>()) {
  const bool first = Application == nullptr;
  win32::RegisterApplicationClass();
  win32::ProgramIcons icons = win32::LoadProgramIcons(identity);
  impl_->big_icon = icons.big;
  impl_->small_icon = icons.small;
  impl_->owns_big_icon = icons.owns_big;
  if (!first) return;
  // No size and never activated: the window is seen only as the taskbar
  // entry, labelled with the title and showing the icon.
  HWND window = CreateWindowExW(0, L"KotorinaApplication", win32::Widen(title_).c_str(),
                                WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPSIBLINGS,
                                GetSystemMetrics(SM_CXSCREEN) / 2, GetSystemMetrics(SM_CYSCREEN) / 2, 0, 0, nullptr,
                                nullptr, win32::Instance(), this);
  if (window == nullptr) {
    const DWORD error = GetLastError();
    win32::DestroyProgramIcons(icons);
    throw win32::SystemError("CreateWindowEx", error);
  }
  impl_->window = window;
  win32::OfferTaskbarPreview(window);
  SendMessageW(window, WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(impl_->big_icon));
  SendMessageW(window, WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(impl_->small_icon));
  Application = this;
  previous_reporter_ = platform::SetErrorReporter([this](std::exception_ptr error) { HandleException(error); });
}

TApplication::~TApplication() {
  if (Application == this) DestroyForms();
  if (Application == this) platform::SetErrorReporter(std::move(previous_reporter_));
  if (impl_->window != nullptr) DestroyWindow(impl_->window);
  win32::DestroyProgramIcons({impl_->big_icon, impl_->small_icon, impl_->owns_big_icon});
  if (Application == this) Application = nullptr;
}

void TApplication::WatchMainForm() {}

void TApplication::ForgetMainForm() { impl_->hidden_while_minimized.clear(); }

void TApplication::CancelMouseCapture() {
  if (GetCapture() != nullptr) ReleaseCapture();
}

void TApplication::RunEventLoop() {
  MSG message;
  // The loop sleeps in GetMessage until a message comes; its own keyboard
  // handling lives in the controls (Tab, the arrow keys on the button), so
  // no dialog manager stands between it and them.
  while (!terminated_) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0 || got == -1) break;
    platform::Guarded([&] {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    });
  }
}

void TApplication::Terminate() { PostQuitMessage(0); }

void TApplication::PostSettingsRead() { PostMessageW(impl_->window, kReadSettings, 0, 0); }

void TApplication::EndLoop() {
  terminated_ = true;
  // Ends every running loop, a box's included: each hands the quit request
  // on to the loop around it.
  PostQuitMessage(0);
}
