#include "platform/win32/window_class.h"

#include <set>
#include <string>

#include "base/exception.h"
#include "platform/win32/system_error.h"

namespace platform::win32 {

HINSTANCE Instance() { return GetModuleHandleW(nullptr); }

void EnsureWindowClass(const WindowClass& window_class) {
  static std::set<std::wstring> registered;
  if (registered.contains(window_class.name)) return;
  WNDCLASSEXW description{};
  description.cbSize = sizeof description;
  description.style = window_class.style;
  description.lpfnWndProc = window_class.procedure;
  description.hInstance = Instance();
  description.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  description.hbrBackground = window_class.background >= 0
                                  ? reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(window_class.background + 1))
                                  : nullptr;
  description.lpszClassName = window_class.name;
  if (RegisterClassExW(&description) == 0) throw SystemError("RegisterClassEx", GetLastError());
  registered.insert(window_class.name);
}

void BindOnCreate(HWND window, UINT message, LPARAM lparam) {
  if (message != WM_NCCREATE) return;
  const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
  SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
}

}  // namespace platform::win32
