#include "tests/platform/port_driver.h"

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/win32/font.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "platform/win32/system_message_box.h"
#include "platform/win32/text_breaks.h"
#include "platform/win32/wide_text.h"
#include "tests/platform/win32/box_run.h"
#include "tests/platform/win32/gui_test_support.h"

namespace port_driver {
namespace {

std::string WindowText(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)), L'\0');
  if (!text.empty()) GetWindowTextW(window, text.data(), static_cast<int>(text.size()) + 1);
  return platform::win32::Narrow(text);
}

WORD VirtualKey(Key key) {
  switch (key) {
    case Key::kTab:
      return VK_TAB;
    case Key::kSpace:
      return VK_SPACE;
    case Key::kReturn:
    case Key::kKeypadEnter:
      return VK_RETURN;
    case Key::kEscape:
      return VK_ESCAPE;
    case Key::kLeft:
      return VK_LEFT;
    case Key::kRight:
      return VK_RIGHT;
    case Key::kUp:
      return VK_UP;
    case Key::kDown:
      return VK_DOWN;
    case Key::kHome:
      return VK_HOME;
    case Key::kEnd:
      return VK_END;
    case Key::kPageUp:
      return VK_PRIOR;
    case Key::kPageDown:
      return VK_NEXT;
    case Key::kF1:
      return VK_F1;
    case Key::kLetterA:
      return 'A';
    case Key::kLetterC:
      return 'C';
    case Key::kLetterX:
      return 'X';
  }
  return 0;
}

}  // namespace

void Press(Key key, unsigned modifiers) {
  std::vector<WORD> held;
  if (modifiers & kShift) held.push_back(VK_SHIFT);
  if (modifiers & kControl) held.push_back(VK_CONTROL);
  if (modifiers & kAlt) held.push_back(VK_MENU);
  test_support::PressKey(VirtualKey(key), held, key == Key::kKeypadEnter);
}

void Type(std::string_view utf8) { test_support::Type(test_support::Wide(utf8)); }

void LeftClick(const TControl& control, platform::Point at) {
  test_support::LeftClick(platform::win32::Window(control), at.x, at.y);
}

bool BringToFront(const TForm& form) { return test_support::BringToFront(platform::win32::Window(form)); }

bool WaitUntil(const std::function<bool()>& condition, int milliseconds) {
  return test_support::PumpUntil(condition, milliseconds);
}

int FormWindowCount() {
  int count = 0;
  EnumThreadWindows(
      GetCurrentThreadId(),
      [](HWND window, LPARAM counter) -> BOOL {
        wchar_t name[64];
        GetClassNameW(window, name, 64);
        if (std::wstring_view(name) == L"KotorinaForm") ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

std::string Caption(const TForm& form) { return WindowText(platform::win32::Window(form)); }

platform::Rect BoundsRect(const TForm& form) {
  RECT r{};
  GetWindowRect(platform::win32::Window(form), &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

platform::Rect ControlArea(const TForm& form) {
  const platform::Size area = form.GetImpl().control_area;
  return {form.BorderWidth(), form.BorderWidth(), area.width, area.height};
}

int FontHeight(const TForm& form) { return form.GetImpl().font_height; }

platform::Size TextExtent(const TForm& form, std::string_view text) {
  const SIZE size = platform::win32::TextSize(form.GetImpl().font, platform::win32::Widen(text));
  return {static_cast<int>(size.cx), static_cast<int>(size.cy)};
}

bool Visible(const TForm& form) { return IsWindowVisible(platform::win32::Window(form)) != FALSE; }

bool Enabled(const TForm& form) { return IsWindowEnabled(platform::win32::Window(form)) != FALSE; }

// A label is painted by its window, with no window of its own to ask.
std::string Caption(const TLabel& label) { return platform::win32::Narrow(label.GetImpl().caption); }

std::string Caption(const TButton& button) { return WindowText(platform::win32::Window(button)); }

// The name the port gave the system's annotation service.
std::string AccessibleName(const TControl& control) { return control.GetImpl().accessible_name; }

void Post(std::function<void()> action) {
  test_support::WhenReady([] { return true; }, std::move(action));
}

void Settle() { test_support::Pump(10); }

namespace {

// The system's box (the error box), once it shows.
const platform::win32::SystemBox* ShownSystemBox() {
  const platform::win32::SystemBox* box = platform::win32::OpenSystemBox();
  return box != nullptr && box->window != nullptr && IsWindowVisible(box->window) ? box : nullptr;
}

}  // namespace

std::optional<platform::MessageBoxContent> BoxShownBy(const std::function<void()>& action,
                                                      const std::function<void()>& instead) {
  std::optional<platform::MessageBoxContent> seen;
  const UINT_PTR look = test_support::WhenReady(
      [] { return platform::win32::OpenMessageBoxWindow() != nullptr || ShownSystemBox() != nullptr; },
      [&] {
        if (const platform::win32::SystemBox* system = ShownSystemBox()) {
          seen = system->content;
          if (instead) {
            instead();
          } else {
            SendMessageW(system->window, WM_COMMAND, IDOK, 0);
          }
          return;
        }
        auto* box = platform::win32::OpenMessageBoxWindow();
        seen = box->Content();
        if (instead) {
          instead();
        } else {
          box->End();
        }
      });
  action();
  test_support::Cancel(look);
  return seen;
}

BoxScrolling BoxScroll() {
  const auto* box = platform::win32::OpenMessageBoxWindow();
  if (box == nullptr || !box->Layout().text_scrolls) return {};
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  GetScrollInfo(box->TextWindow(), SB_VERT, &info);
  return {info.nPos, std::max(0, info.nMax + 1 - static_cast<int>(info.nPage))};
}

bool BoxOpen() { return platform::win32::OpenMessageBoxWindow() != nullptr || ShownSystemBox() != nullptr; }

BoxVisit VisitBox(const platform::MessageBoxContent& content, const std::function<void()>& while_open) {
  const test_support::BoxRun run =
      test_support::RunBox(content, [&](platform::win32::MessageBoxWindow&) { while_open(); });
  return {.found = run.found, .open_after = run.open_after_body};
}

void ClickBoxButton() {
  auto* box = platform::win32::OpenMessageBoxWindow();
  if (box == nullptr) return ADD_FAILURE() << "no box to click";
  const platform::Rect button = box->Layout().button;
  test_support::LeftClick(box->Handle(), button.left + button.width / 2, button.top + button.height / 2);
}

// What the close box in the title bar sends.
void CloseBoxFromItsFrame() {
  auto* box = platform::win32::OpenMessageBoxWindow();
  if (box == nullptr) return ADD_FAILURE() << "no box to close";
  SendMessageW(box->Handle(), WM_SYSCOMMAND, SC_CLOSE, 0);
}

std::string ClipboardText() { return test_support::ClipboardText(); }

}  // namespace port_driver

namespace port_driver {
namespace {

constexpr int kSchemeElements[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNTEXT};

// The system colours before the first scheme a test applied.
std::optional<std::vector<COLORREF>>& SavedColors() {
  static std::optional<std::vector<COLORREF>> saved;
  return saved;
}

void SetColors(const std::vector<COLORREF>& colors) {
  SetSysColors(static_cast<int>(colors.size()), kSchemeElements, colors.data());
  test_support::Pump(50);
}

Rgb ToRgb(COLORREF colour) { return {GetRValue(colour), GetGValue(colour), GetBValue(colour)}; }

}  // namespace

void ApplyColorScheme(const ColorScheme& scheme) {
  if (!SavedColors()) {
    std::vector<COLORREF> saved;
    for (const int element : kSchemeElements) saved.push_back(GetSysColor(element));
    SavedColors() = saved;
  }
  const auto ref = [](Rgb rgb) { return RGB(rgb.red, rgb.green, rgb.blue); };
  SetColors(
      {ref(scheme.face), ref(scheme.highlight), ref(scheme.window), ref(scheme.window_text), ref(scheme.window_text)});
}

void RestoreColorScheme() {
  if (!SavedColors()) return;
  SetColors(*SavedColors());
  SavedColors().reset();
}

Rgb PixelAt(const TForm& form, platform::Point at) {
  return ToRgb(test_support::PixelAt(platform::win32::Window(form), at.x, at.y));
}

void SaveGrab(const TForm& form, const std::string& name) {
  const char* folder = std::getenv("KOTORINA_SAVE_GRAB");
  if (folder == nullptr) return;
  HWND window = platform::win32::Window(form);
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  RECT client{};
  GetClientRect(window, &client);
  BITMAPINFOHEADER header{};
  header.biSize = sizeof header;
  header.biWidth = client.right;
  header.biHeight = -client.bottom;  // top row first
  header.biPlanes = 1;
  header.biBitCount = 32;
  header.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC screen = GetDC(window);
  HBITMAP bitmap = CreateDIBSection(screen, reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS, &bits, nullptr, 0);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ previous = SelectObject(memory, bitmap);
  BitBlt(memory, 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
  GdiFlush();
  const DWORD size = static_cast<DWORD>(client.right) * static_cast<DWORD>(client.bottom) * 4;
  BITMAPFILEHEADER file{};
  file.bfType = 0x4D42;  // "BM"
  file.bfOffBits = sizeof file + sizeof header;
  file.bfSize = file.bfOffBits + size;
  if (FILE* out = std::fopen((std::string(folder) + "/" + name + ".bmp").c_str(), "wb")) {
    std::fwrite(&file, sizeof file, 1, out);
    std::fwrite(&header, sizeof header, 1, out);
    std::fwrite(bits, size, 1, out);
    std::fclose(out);
  }
  SelectObject(memory, previous);
  DeleteDC(memory);
  DeleteObject(bitmap);
  ReleaseDC(window, screen);
}

Rgb BoxPixelAt(platform::Point at) {
  return ToRgb(test_support::PixelAt(platform::win32::OpenMessageBox(), at.x, at.y));
}

bool SegmentsEmojiSequences() { return platform::win32::WindowsTextBreaks::HasIcu(); }

namespace {
constexpr wchar_t kInternational[] = L"Control Panel\\International";
std::optional<std::wstring> saved_separator;
bool separator_saved = false;
}  // namespace

void SetSystemDecimalComma(bool comma) {
  if (!separator_saved) {
    wchar_t buffer[16];
    DWORD size = sizeof buffer;
    if (RegGetValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", RRF_RT_REG_SZ, nullptr, buffer, &size) ==
        ERROR_SUCCESS) {
      saved_separator = std::wstring(buffer);
    }
    separator_saved = true;
  }
  const auto set = [](const std::wstring& value) {
    RegSetKeyValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal", REG_SZ, value.c_str(),
                    static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
  };
  if (comma) {
    set(L",");
  } else if (saved_separator) {
    set(*saved_separator);
  } else {
    RegDeleteKeyValueW(HKEY_CURRENT_USER, kInternational, L"sDecimal");
  }
}

void AnnounceSettingsChange(int times) {
  for (int i = 0; i < times; ++i) {
    SendMessageW(platform::win32::ApplicationWindow(), WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"));
  }
}

}  // namespace port_driver
