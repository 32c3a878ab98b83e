#include "tests/platform/win32/gui_test_support.h"

#include <map>
#include <memory>

#include "base/exception.h"

namespace test_support {

void Pump(int milliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  MSG message;
  do {
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        // Not ours to take: the loop that runs gets it.
        PostQuitMessage(static_cast<int>(message.wParam));
        return;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
  } while (static_cast<LONG>(end - GetTickCount()) > 0);
}

// Dispatches messages until the input sent is all taken and handled: no
// input waiting for a while, or two seconds at most.
void PumpInput() {
  const DWORD end = GetTickCount() + 2000;
  int quiet = 0;
  while (quiet < 3 && static_cast<LONG>(end - GetTickCount()) > 0) {
    Pump(10);
    quiet = GetQueueStatus(QS_ALLINPUT) == 0 ? quiet + 1 : 0;
  }
}

bool PumpUntil(const std::function<bool()>& condition, int milliseconds) {
  const DWORD end = GetTickCount() + static_cast<DWORD>(milliseconds);
  while (!condition()) {
    if (static_cast<LONG>(end - GetTickCount()) <= 0) return false;
    Pump(10);
  }
  return true;
}

namespace {

INPUT KeyInput(WORD key, bool up, bool extended = false) {
  INPUT input{};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = key;
  input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
  input.ki.dwFlags = (up ? KEYEVENTF_KEYUP : 0) | (extended ? KEYEVENTF_EXTENDEDKEY : 0);
  return input;
}

}  // namespace

void SendKey(WORD key, const std::vector<WORD>& modifiers) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false));
  inputs.push_back(KeyInput(key, true));
  for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(KeyInput(*--it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
}

void PressKey(WORD key, const std::vector<WORD>& modifiers, bool extended) {
  std::vector<INPUT> inputs;
  for (WORD modifier : modifiers) inputs.push_back(KeyInput(modifier, false));
  inputs.push_back(KeyInput(key, false, extended));
  inputs.push_back(KeyInput(key, true, extended));
  for (auto it = modifiers.end(); it != modifiers.begin();) inputs.push_back(KeyInput(*--it, true));
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpInput();
}

void Type(std::wstring_view text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text) {
    for (bool up : {false, true}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | (up ? KEYEVENTF_KEYUP : 0);
      inputs.push_back(input);
    }
  }
  SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT));
  PumpInput();
}

void LeftClick(HWND window, int x, int y, std::initializer_list<WORD> modifiers) {
  POINT at{x, y};
  ClientToScreen(window, &at);
  const int width = GetSystemMetrics(SM_CXSCREEN) - 1, height = GetSystemMetrics(SM_CYSCREEN) - 1;
  INPUT inputs[3]{};
  for (INPUT& input : inputs) {
    input.type = INPUT_MOUSE;
    input.mi.dx = MulDiv(at.x, 65535, width);
    input.mi.dy = MulDiv(at.y, 65535, height);
  }
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN | MOUSEEVENTF_ABSOLUTE;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP | MOUSEEVENTF_ABSOLUTE;
  SendInput(1, &inputs[0], sizeof(INPUT));
  Pump(30);
  // The press and the release with the modifiers held, in one go, as the
  // keys are in PressKey.
  std::vector<INPUT> batch;
  for (WORD modifier : modifiers) batch.push_back(KeyInput(modifier, false));
  batch.push_back(inputs[1]);
  batch.push_back(inputs[2]);
  for (auto it = modifiers.end(); it != modifiers.begin();) batch.push_back(KeyInput(*--it, true));
  SendInput(static_cast<UINT>(batch.size()), batch.data(), sizeof(INPUT));
  PumpInput();
}

COLORREF PixelAt(HWND window, int x, int y) {
  RedrawWindow(window, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  HDC dc = GetDC(window);
  const COLORREF colour = GetPixel(dc, x, y);
  ReleaseDC(window, dc);
  return colour;
}

std::string ClipboardText() {
  std::string text;
  if (!OpenClipboard(nullptr)) return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = Utf8(wide);
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

namespace {

struct Pending {
  std::function<bool()> ready;
  std::function<void()> action;
};

std::map<UINT_PTR, std::unique_ptr<Pending>>& PendingActions() {
  static std::map<UINT_PTR, std::unique_ptr<Pending>> actions;
  return actions;
}

void CALLBACK OnTimer(HWND, UINT, UINT_PTR id, DWORD) {
  auto& actions = PendingActions();
  const auto found = actions.find(id);
  if (found == actions.end()) return;
  if (!found->second->ready()) return;
  KillTimer(nullptr, id);
  std::unique_ptr<Pending> pending = std::move(found->second);
  actions.erase(found);
  platform::Guarded(pending->action);
}

}  // namespace

UINT_PTR WhenReady(std::function<bool()> ready, std::function<void()> action) {
  const UINT_PTR id = SetTimer(nullptr, 0, 20, OnTimer);
  PendingActions()[id] = std::make_unique<Pending>(Pending{std::move(ready), std::move(action)});
  return id;
}

void Cancel(UINT_PTR when_ready) {
  KillTimer(nullptr, when_ready);
  PendingActions().erase(when_ready);
}

bool BringToFront(HWND window) {
  SetForegroundWindow(window);
  SetActiveWindow(window);
  return PumpUntil([&] { return GetForegroundWindow() == window && GetActiveWindow() == window; });
}

ReportedErrors::ReportedErrors()
    : previous_(platform::SetErrorReporter([this](std::exception_ptr error) {
        try {
          std::rethrow_exception(error);
        } catch (const Exception& e) {
          messages_.push_back(e.Message());
        } catch (const std::exception& e) {
          messages_.push_back(e.what());
        }
      })) {}

ReportedErrors::~ReportedErrors() { platform::SetErrorReporter(std::move(previous_)); }

std::wstring Wide(std::string_view utf8) {
  if (utf8.empty()) return {};
  std::wstring wide(
      static_cast<std::size_t>(MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0)),
      L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                      static_cast<int>(wide.size()));
  return wide;
}

std::string Utf8(std::wstring_view wide) {
  if (wide.empty()) return {};
  std::string utf8(static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()),
                                                                nullptr, 0, nullptr, nullptr)),
                   '\0');
  WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), utf8.data(),
                      static_cast<int>(utf8.size()), nullptr, nullptr);
  return utf8;
}

}  // namespace test_support
