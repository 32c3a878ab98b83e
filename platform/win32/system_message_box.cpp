#include "platform/win32/system_message_box.h"

#include <algorithm>
#include <vector>

#include "platform/application.h"
#include "platform/box_owner.h"
#include "platform/error_box.h"
#include "platform/message_box_layout.h"
#include "platform/message_display.h"
#include "platform/utf8.h"
#include "platform/win32/native.h"
#include "platform/win32/wide_text.h"

namespace platform::win32 {
namespace {

std::vector<SystemBox*>& OpenBoxes() {
  static std::vector<SystemBox*> boxes;
  return boxes;
}

Rect FromRect(const RECT& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

// Centres the system's box on its owner's monitor by the rule the
// program's own box follows, which the system's placement need not.
void Place(HWND box, HWND owner) {
  MONITORINFO monitor{};
  monitor.cbSize = sizeof monitor;
  if (!GetMonitorInfoW(MonitorFromWindow(owner != nullptr ? owner : box, MONITOR_DEFAULTTONEAREST), &monitor)) return;
  RECT frame{};
  if (!GetWindowRect(box, &frame)) return;
  const Point at = CentredOn(FromRect(monitor.rcMonitor), FromRect(monitor.rcWork),
                             {frame.right - frame.left, frame.bottom - frame.top});
  SetWindowPos(box, nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// Catches the system's box as it is about to be activated, once the system
// has sized and placed it: its window is noted and it is placed by our
// rule. Only the thread's own windows pass by here.
LRESULT CALLBACK WatchActivation(int code, WPARAM wparam, LPARAM lparam) {
  if (code == HCBT_ACTIVATE && !OpenBoxes().empty() && OpenBoxes().back()->window == nullptr) {
    auto* window = reinterpret_cast<HWND>(wparam);
    wchar_t name[16] = {};
    GetClassNameW(window, name, 16);
    // The system's dialog class.
    if (std::wstring_view(name) == L"#32770") {
      SystemBox& box = *OpenBoxes().back();
      box.window = window;
      Place(window, box.owner);
    }
  }
  return CallNextHookEx(nullptr, code, wparam, lparam);
}

// Whether a character can change the order in which text around it is
// shown: a right-to-left letter or digit, or a direction mark, embedding,
// override or isolate.
bool AffectsDirection(char32_t c) {
  return (c >= 0x0590 && c <= 0x08FF) || c == 0x061C || c == 0x200E || c == 0x200F || (c >= 0x202A && c <= 0x202E) ||
         (c >= 0x2066 && c <= 0x2069) || (c >= 0xFB1D && c <= 0xFDFF) || (c >= 0xFE70 && c <= 0xFEFF) ||
         (c >= 0x10800 && c <= 0x10FFF) || (c >= 0x1E800 && c <= 0x1EFFF);
}

// The quoted stretches that need isolating. The system's box draws the
// isolate marks as boxes where its font has no picture for them (as
// wine's does), so a quote that holds nothing that can reorder the box's
// own words (the user's usual digits and letters) is shown as it is.
std::vector<TextSpan> QuotesToIsolate(const MessageBoxContent& content) {
  std::vector<TextSpan> isolated;
  const std::string_view text = content.text;
  for (const TextSpan& span : content.quoted) {
    if (span.offset > text.size() || span.length > text.size() - span.offset) continue;
    const std::string_view quote = text.substr(span.offset, span.length);
    for (std::size_t at = 0; at < quote.size(); at += std::max<std::size_t>(1, Utf8CharacterLength(quote.substr(at)))) {
      if (AffectsDirection(Utf8CodePoint(quote.substr(at)))) {
        isolated.push_back(span);
        break;
      }
    }
  }
  return isolated;
}

bool Enabled(HWND window) { return IsWindowVisible(window) && IsWindowEnabled(window); }

}  // namespace

bool FitsSystemBox(std::wstring_view shown_text) {
  std::size_t lines = 0;
  for (std::size_t from = 0;;) {
    const std::size_t end = std::min(shown_text.find(L'\n', from), shown_text.size());
    std::size_t length = end - from;
    if (length > 0 && shown_text[end - 1] == L'\r') --length;
    lines += std::max<std::size_t>(1, (length + kSystemBoxLineLength - 1) / kSystemBoxLineLength);
    if (lines > kSystemBoxMostLines) return false;
    if (end == shown_text.size()) return true;
    from = end + 1;
  }
}

std::wstring SystemBoxText(const MessageBoxContent& content) {
  std::string shown;
  bool first = true;
  for (const ShownLine& line : ShownLines(content.text, QuotesToIsolate(content))) {
    if (!first) shown += "\r\n";
    shown += line.text;
    first = false;
  }
  return Widen(shown);
}

const SystemBox* OpenSystemBox() { return OpenBoxes().empty() ? nullptr : OpenBoxes().back(); }

BoxWindowSystem<HWND> BoxWindows() {
  return {
      .active = [] { return GetActiveWindow(); },
      .window_of = [](const TForm& form) { return Window(form); },
      .shows = [](HWND window) { return window != nullptr && IsWindow(window) && IsWindowVisible(window); },
      .activate = [](HWND window) { SetActiveWindow(window); },
      .application = ApplicationWindow(),
  };
}

}  // namespace platform::win32

namespace platform {

bool ShowSystemErrorBox(const MessageBoxContent& content) {
  const std::wstring text = win32::SystemBoxText(content);
  if (!win32::FitsSystemBox(text)) return false;

  RunOwnedBox(win32::BoxWindows(), [&](HWND owner) {
    win32::SystemBox box{.owner = owner, .content = content};
    // Modal to the whole program. The system disables the owner itself, and
    // enables it again before its box goes, so that the activation comes
    // back to it and not to another program; the other windows are ours to
    // disable and enable.
    std::vector<HWND> disabled;
    EnumThreadWindows(
        GetCurrentThreadId(),
        [](HWND window, LPARAM list) -> BOOL {
          if (win32::Enabled(window)) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
          return TRUE;
        },
        reinterpret_cast<LPARAM>(&disabled));
    std::erase(disabled, box.owner);
    for (HWND window : disabled) EnableWindow(window, FALSE);

    win32::OpenBoxes().push_back(&box);
    HHOOK hook = SetWindowsHookExW(WH_CBT, win32::WatchActivation, nullptr, GetCurrentThreadId());
    // The system's box runs its own loop, which ends it when the application
    // is told to quit and hands the quit request on to the loop around it.
    MessageBoxW(box.owner, text.c_str(), win32::Widen(content.caption).c_str(),
                MB_OK | (content.icon == MessageIcon::kStop ? MB_ICONSTOP : 0) | MB_SETFOREGROUND);
    if (hook != nullptr) UnhookWindowsHookEx(hook);
    std::erase(win32::OpenBoxes(), &box);

    for (HWND window : disabled) {
      if (IsWindow(window)) EnableWindow(window, TRUE);
    }
  });
  return true;
}

}  // namespace platform
