// What a megabyte pasted into the first score costs on the Win32 port, in
// the real main window under the real start-up: paste -> repainted, a key
// at the end of the text (typed, Backspace), Home and End, a click on the
// button -> the error box that quotes the whole entry painted, and the
// process's memory. With --system-edit, the same paste and key into the
// system's own entry field, at lengths it can still bear, for comparison.
//
//   long_entry_win32.exe [MIB...]            default: 1 and 10
//   long_entry_win32.exe --system-edit [CHARACTERS...]
//
// Run under wine with a display (bench/ui/long_entry_win32.sh). Times are
// medians of several runs, in milliseconds; memory in MB.
#include <windows.h>

#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/application.h"
#include "platform/runtime.h"
#include "platform/win32/message_box_window.h"
#include "platform/win32/native.h"
#include "resources/embedded.h"
#include "ui/form1.h"

namespace {

double Now() {
  LARGE_INTEGER frequency, counter;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&counter);
  return 1000.0 * static_cast<double>(counter.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values.empty() ? 0 : values[values.size() / 2];
}

void SetClipboard(const std::wstring& text) {
  OpenClipboard(nullptr);
  EmptyClipboard();
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  std::memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  SetClipboardData(CF_UNICODETEXT, memory);
  CloseClipboard();
}

double ResidentMb() {
  PROCESS_MEMORY_COUNTERS counters{};
  counters.cb = sizeof counters;
  GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters);
  return static_cast<double>(counters.WorkingSetSize) / (1024.0 * 1024.0);
}

// Sends a message to the field and waits until it has painted what it
// changed: the cost a user sees.
double Timed(HWND field, UINT message, WPARAM wparam) {
  const double start = Now();
  SendMessageW(field, message, wparam, 0);
  UpdateWindow(field);
  return Now() - start;
}

double KeyDown(HWND field, WPARAM key) {
  const double start = Now();
  SendMessageW(field, WM_KEYDOWN, key, 0);
  UpdateWindow(field);
  return Now() - start;
}

// The error box's text painted after a click on the button: timed from a
// timer of the box's own loop, which looks every millisecond it can.
double ClickToErrorBoxPainted(HWND button) {
  static double clicked = 0, painted = 0;
  painted = 0;
  const UINT_PTR timer = SetTimer(nullptr, 0, USER_TIMER_MINIMUM, [](HWND, UINT, UINT_PTR, DWORD) {
    auto* box = platform::win32::OpenMessageBoxWindow();
    if (box == nullptr || painted != 0 || !IsWindowVisible(box->TextWindow())) return;
    if (GetUpdateRect(box->TextWindow(), nullptr, FALSE)) return;
    painted = Now();
    box->End();
  });
  clicked = Now();
  SendMessageW(button, BM_CLICK, 0, 0);
  KillTimer(nullptr, timer);
  return painted - clicked;
}

int ProgramWindow(const std::vector<int>& mebibytes) {
  char name[] = "long_entry_win32";
  char* argv[] = {name, nullptr};
  platform::Runtime runtime(1, argv, platform::ProgramIdentity{.icon_file = MainIconFile()});
  if (!runtime.Started()) return 217;
  Application->CreateForm(Form1);
  Form1->Show();
  Pump();
  HWND field = platform::win32::Window(*Form1->Edit1);
  HWND button = platform::win32::Window(*Form1->Button1);
  std::printf("%-10s %10s %10s %10s %10s %10s %10s %12s %10s\n", "entry", "paste", "key", "backspace", "home", "end",
              "click->box", "resident MB", "longest");
  for (const int size : mebibytes) {
    const std::wstring text(static_cast<std::size_t>(size) << 20, L'7');
    std::vector<double> paste, key, back, home, end, box;
    double longest = 0;
    for (int run = 0; run < 5; ++run) {
      SetClipboard(text);
      SetFocus(field);
      SendMessageW(field, EM_SETSEL, 0, -1);
      UpdateWindow(field);
      paste.push_back(Timed(field, WM_PASTE, 0));
      for (int i = 0; i < 10; ++i) key.push_back(Timed(field, WM_CHAR, L'1'));
      for (int i = 0; i < 10; ++i) back.push_back(Timed(field, WM_CHAR, L'\b'));
      home.push_back(KeyDown(field, VK_HOME));
      end.push_back(KeyDown(field, VK_END));
      box.push_back(ClickToErrorBoxPainted(button));
      Pump();
    }
    for (const auto* values : {&paste, &key, &back, &home, &end, &box}) {
      longest = std::max(longest, *std::max_element(values->begin(), values->end()));
    }
    char label[16];
    std::snprintf(label, sizeof label, "%d MiB", size);
    std::printf("%-10s %10.1f %10.2f %10.2f %10.2f %10.2f %10.1f %12.1f %10.1f\n", label, Median(paste), Median(key),
                Median(back), Median(home), Median(end), Median(box), ResidentMb(), longest);
    std::fflush(stdout);
  }
  Application->DestroyForms();
  return 0;
}

// The system's own field: a paste, then keys at the end.
int SystemEdit(const std::vector<int>& lengths) {
  HWND top = CreateWindowExW(0, L"STATIC", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 10, 10, 300, 80, nullptr, nullptr,
                             nullptr, nullptr);
  HWND field = CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", L"", WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, 5, 5, 60, 22,
                               top, nullptr, nullptr, nullptr);
  SendMessageW(field, EM_SETLIMITTEXT, 0, 0);
  Pump();
  std::printf("%-16s %10s %10s\n", "system field", "paste", "key");
  for (const int length : lengths) {
    SetClipboard(std::wstring(static_cast<std::size_t>(length), L'7'));
    SetWindowTextW(field, L"");
    SetFocus(field);
    const double paste = Timed(field, WM_PASTE, 0);
    std::vector<double> key;
    for (int i = 0; i < 3; ++i) key.push_back(Timed(field, WM_CHAR, L'1'));
    std::printf("%-16d %10.1f %10.1f\n", length, paste, Median(key));
    std::fflush(stdout);
  }
  DestroyWindow(top);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<int> sizes;
  const bool system_edit = argc > 1 && std::strcmp(argv[1], "--system-edit") == 0;
  for (int i = system_edit ? 2 : 1; i < argc; ++i) sizes.push_back(std::atoi(argv[i]));
  if (system_edit) {
    if (sizes.empty()) sizes = {1000, 10000, 30000};
    return SystemEdit(sizes);
  }
  if (sizes.empty()) sizes = {1, 10};
  return ProgramWindow(sizes);
}
