// The system's floor for the Windows start-up benchmark: one plain window
// of the system's own controls, as many as the main window has (9 entry
// fields, 11 labels, 1 push button) at the same places and with the same
// texts, and the system's message box behind the button. Nothing else: no
// icon, no picture, no painting of its own, no taskbar window. Its phase
// build (measure_wine.sh --phases) marks the steps it shares with the
// program, under the program's names.
#include <windows.h>

#include "platform/phase_marks.h"

namespace {

constexpr int kMargin = 5;

struct Place {
  int left, top, width, height;
  const wchar_t* text;
};

constexpr Place kLabels[] = {
    {120, 8, 39, 12, L"Score 1"},
    {120, 40, 39, 12, L"Score 2"},
    {120, 72, 39, 12, L"Score 3"},
    {240, 8, 24, 12, L"Rate"},
    {240, 40, 24, 12, L"Rate"},
    {240, 72, 24, 12, L"Rate"},
    {176, 104, 94, 12, L"コトリナソフト"},
    {176, 120, 185, 12, L"http://www.kotorina.example/"},
    {344, 8, 28, 12, L"Slope"},
    {344, 40, 28, 12, L"Slope"},
    {344, 72, 28, 12, L"Slope"},
};

constexpr Place kEdits[] = {
    {168, 0, 49, 20, L"Score1"}, {168, 32, 49, 20, L"Score2"}, {168, 64, 49, 20, L"Score3"},
    {272, 0, 49, 20, L"72"},     {272, 32, 49, 20, L"72"},     {272, 64, 49, 20, L"72"},
    {376, 0, 49, 20, L"113"},    {376, 32, 49, 20, L"113"},    {376, 64, 49, 20, L"113"},
};

HFONT font = nullptr;

HWND Put(HWND parent, const wchar_t* class_name, DWORD style, DWORD ex_style, const Place& p) {
  HWND control = CreateWindowExW(ex_style, class_name, p.text, WS_CHILD | WS_VISIBLE | style, kMargin + p.left,
                                 kMargin + p.top, p.width, p.height, parent, nullptr, nullptr, nullptr);
  SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
  return control;
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam) {
  switch (message) {
    case WM_COMMAND:
      if (HIWORD(wparam) == BN_CLICKED) MessageBoxW(window, L"あなたのハンディキャップは 12 です", L"minimal", MB_OK);
      return 0;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_PAINT:
      platform::MarkPhase("paint");
      return DefWindowProcW(window, message, wparam, lparam);
    default:
      return DefWindowProcW(window, message, wparam, lparam);
  }
}

}  // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  platform::MarkPhase("main");
  WNDCLASSEXW window_class{};
  window_class.cbSize = sizeof window_class;
  window_class.lpfnWndProc = Procedure;
  window_class.hInstance = instance;
  window_class.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  window_class.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  window_class.lpszClassName = L"MinimalWindow";
  RegisterClassExW(&window_class);
  font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, SHIFTJIS_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"ＭＳ Ｐゴシック");
  RECT frame{0, 0, 425 + 2 * kMargin, 137 + 2 * kMargin};
  const DWORD style = WS_OVERLAPPEDWINDOW;
  AdjustWindowRectEx(&frame, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"MinimalWindow", L"minimal", style, 193, 104, frame.right - frame.left,
                                frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
  platform::MarkPhase("form_window");
  for (const Place& p : kLabels) Put(window, L"STATIC", 0, 0, p);
  for (const Place& p : kEdits) Put(window, L"EDIT", ES_AUTOHSCROLL | WS_TABSTOP, WS_EX_CLIENTEDGE, p);
  Put(window, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP, 0, {0, 112, 105, 25, L"簡易 HC の計算"});
  platform::MarkPhase("form_controls");
  ShowWindow(window, show);
  platform::MarkPhase("shown");
  MSG message;
  while (GetMessageW(&message, nullptr, 0, 0) > 0) {
    if (!IsDialogMessageW(window, &message)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 0;
}
