// desktop-probe: what the Windows end-to-end tests need to see and do from
// inside wine, where the X tools see only wine's surface: wine's clipboard
// is its own, the taskbar and the session are Windows', and a program's
// start-up information comes from whoever creates its process.
//
//   desktop-probe clipboard            the clipboard's text (CF_UNICODETEXT),
//                                      in UTF-8, byte for byte, no newline added
//   desktop-probe windows              one line per top-level window of the
//                                      port's classes: class, caption (UTF-8),
//                                      flags (visible, iconic, zoomed,
//                                      enabled), frame x y w h, owner's class
//   desktop-probe foreground           the class of the foreground window
//   desktop-probe message-box          the system's message box on screen:
//                                      caption, owner's class and message
//                                      (UTF-8), one a line
//   desktop-probe taskbar restore|minimize|close
//                                      what a click on the taskbar entry, or
//                                      its menu's Close, asks of the program
//   desktop-probe end-session          the session ends: WM_QUERYENDSESSION,
//                                      then WM_ENDSESSION, as at log-off
//   desktop-probe set-decimal SEP      the regional settings' decimal
//                                      separator set, and the change announced
//                                      to every window (WM_SETTINGCHANGE "intl")
//   desktop-probe colors               the system colours of a scheme: button
//                                      face, highlight, window, window text,
//                                      as RRGGBB on one line
//   desktop-probe set-colors FACE HIGHLIGHT WINDOW TEXT
//                                      switches to a scheme of these colours
//                                      (RRGGBB) as a settings program does:
//                                      SetSysColors, which tells every window
//                                      (WM_SYSCOLORCHANGE)
//   desktop-probe hold                 keeps the session's desktop in use until
//                                      its standard input ends (the test
//                                      harness's wine-server)
//   desktop-probe kill                 ends every process that has a window of
//                                      the port's classes (a test's clean-up)
//   desktop-probe start SHOW PROGRAM [ARGS...]
//                                      PROGRAM started with show command SHOW
//                                      in its start-up information; waits for
//                                      it and ends with its exit code
//
// Exit code 2 for a command it does not know.

#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

std::string Utf8(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  std::string out(
      static_cast<std::size_t>(WideCharToMultiByte(CP_UTF8, 0, text.data(), size, nullptr, 0, nullptr, nullptr)), '\0');
  WideCharToMultiByte(CP_UTF8, 0, text.data(), size, out.data(), static_cast<int>(out.size()), nullptr, nullptr);
  return out;
}

void Write(const std::string& bytes) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
}

std::wstring ClassOf(HWND window) {
  wchar_t name[64] = {};
  if (window != nullptr) GetClassNameW(window, name, 64);
  return name;
}

std::wstring TextOf(HWND window) {
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(window)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(window, text.data(), static_cast<int>(text.size()))));
  return text;
}

std::vector<HWND> ProgramWindows() {
  std::vector<HWND> windows;
  EnumWindows(
      [](HWND window, LPARAM list) -> BOOL {
        if (ClassOf(window).rfind(L"Kotorina", 0) == 0) reinterpret_cast<std::vector<HWND>*>(list)->push_back(window);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&windows));
  return windows;
}

int Clipboard() {
  if (!OpenClipboard(nullptr)) return 1;
  std::wstring text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = wide;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  Write(Utf8(text));
  return 0;
}

int Windows() {
  for (HWND window : ProgramWindows()) {
    RECT r{};
    GetWindowRect(window, &r);
    std::string flags;
    flags += IsWindowVisible(window) ? 'v' : '-';
    flags += IsIconic(window) ? 'i' : '-';
    flags += IsZoomed(window) ? 'z' : '-';
    flags += IsWindowEnabled(window) ? 'e' : '-';
    char frame[64];
    std::snprintf(frame, sizeof frame, "%ld %ld %ld %ld", r.left, r.top, r.right - r.left, r.bottom - r.top);
    Write(Utf8(ClassOf(window)) + "|" + Utf8(TextOf(window)) + "|" + flags + "|" + frame + "|" +
          Utf8(ClassOf(GetWindow(window, GW_OWNER))) + "\n");
  }
  return 0;
}

int MessageBoxShown() {
  HWND box = nullptr;
  EnumWindows(
      [](HWND window, LPARAM found) -> BOOL {
        if (!IsWindowVisible(window) || ClassOf(window) != L"#32770") return TRUE;
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return 1;
  std::wstring message;
  for (HWND child = GetWindow(box, GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT)) {
    if (ClassOf(child) == L"Static" && (GetWindowLongW(child, GWL_STYLE) & SS_TYPEMASK) != SS_ICON) {
      message += TextOf(child);
    }
  }
  Write(Utf8(TextOf(box)) + "\n" + Utf8(ClassOf(GetWindow(box, GW_OWNER))) + "\n" + Utf8(message) + "\n");
  return 0;
}

int Foreground() {
  Write(Utf8(ClassOf(GetForegroundWindow())) + "\n");
  return 0;
}

int Taskbar(const std::string& command) {
  HWND entry = FindWindowW(L"KotorinaApplication", nullptr);
  if (entry == nullptr) return 1;
  WPARAM request = 0;
  if (command == "restore") request = SC_RESTORE;
  if (command == "minimize") request = SC_MINIMIZE;
  if (command == "close") request = SC_CLOSE;
  if (request == 0) return 2;
  // Posted, as the taskbar does: the program answers in its own time.
  PostMessageW(entry, WM_SYSCOMMAND, request, 0);
  return 0;
}

int EndSession() {
  for (HWND window : ProgramWindows()) {
    DWORD_PTR result = 0;
    SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &result);
    if (result == FALSE) return 1;
  }
  for (HWND window : ProgramWindows()) {
    SendMessageTimeoutW(window, WM_ENDSESSION, TRUE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, nullptr);
  }
  return 0;
}

// Wine closes a desktop that no program has used for a few seconds, and the
// next program to need one opens it again on its own display, which may be
// gone when its test ends. Held, it stays on the display it was opened on.
int Hold() {
  GetDesktopWindow();
  char buffer[64];
  DWORD read = 0;
  while (ReadFile(GetStdHandle(STD_INPUT_HANDLE), buffer, sizeof buffer, &read, nullptr) && read > 0) {
  }
  return 0;
}

int Kill() {
  for (HWND window : ProgramWindows()) {
    DWORD id = 0;
    GetWindowThreadProcessId(window, &id);
    if (HANDLE process = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, id)) {
      TerminateProcess(process, 137);
      WaitForSingleObject(process, 5000);
      CloseHandle(process);
    }
  }
  return 0;
}

int SetDecimal(const wchar_t* separator) {
  if (!SetLocaleInfoW(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, separator)) return 1;
  DWORD_PTR result = 0;
  SendMessageTimeoutW(HWND_BROADCAST, WM_SETTINGCHANGE, 0, reinterpret_cast<LPARAM>(L"intl"), SMTO_ABORTIFHUNG, 5000,
                      &result);
  return 0;
}

// The system colours a scheme sets and the program reads; the button text
// goes with the window text.
constexpr int kSchemeColors[] = {COLOR_BTNFACE, COLOR_BTNHIGHLIGHT, COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_BTNTEXT};

int Colors() {
  std::string line;
  for (int i = 0; i < 4; ++i) {
    const COLORREF colour = GetSysColor(kSchemeColors[i]);
    char hex[8];
    std::snprintf(hex, sizeof hex, "%02x%02x%02x", GetRValue(colour), GetGValue(colour), GetBValue(colour));
    line += (i ? " " : "") + std::string(hex);
  }
  Write(line + "\n");
  return 0;
}

int SetColors(wchar_t** hex) {
  COLORREF colours[5];
  for (int i = 0; i < 4; ++i) {
    const unsigned long rgb = std::wcstoul(hex[i], nullptr, 16);
    colours[i] = RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
  }
  colours[4] = colours[3];
  return SetSysColors(5, kSchemeColors, colours) ? 0 : 1;
}

int Start(int show, wchar_t* command_line) {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  startup.dwFlags = STARTF_USESHOWWINDOW;
  startup.wShowWindow = static_cast<WORD>(show);
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command_line, nullptr, nullptr, TRUE, 0, nullptr, nullptr, &startup, &process)) {
    return 127;
  }
  WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  GetExitCodeProcess(process.hProcess, &code);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return static_cast<int>(code);
}

// A command line of the arguments, each quoted where it must be.
std::wstring CommandLine(wchar_t** arguments, int count) {
  std::wstring line;
  for (int i = 0; i < count; ++i) {
    const std::wstring argument = arguments[i];
    if (!line.empty()) line += L' ';
    if (!argument.empty() && argument.find_first_of(L" \t\"") == std::wstring::npos) {
      line += argument;
      continue;
    }
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t c : argument) {
      if (c == L'\\') {
        ++backslashes;
        continue;
      }
      line.append(c == L'"' ? 2 * backslashes + 1 : backslashes, L'\\');
      backslashes = 0;
      line += c;
    }
    line.append(2 * backslashes, L'\\');
    line += L'"';
  }
  return line;
}

}  // namespace

int main() {
  int argc = 0;
  wchar_t** argv = CommandLineToArgvW(GetCommandLineW(), &argc);
  const std::wstring command = argc > 1 ? argv[1] : L"";
  if (command == L"clipboard") return Clipboard();
  if (command == L"windows") return Windows();
  if (command == L"foreground") return Foreground();
  if (command == L"message-box") return MessageBoxShown();
  if (command == L"taskbar" && argc == 3) return Taskbar(Utf8(argv[2]));
  if (command == L"end-session") return EndSession();
  if (command == L"kill") return Kill();
  if (command == L"hold") return Hold();
  if (command == L"set-decimal" && argc == 3) return SetDecimal(argv[2]);
  if (command == L"colors") return Colors();
  if (command == L"set-colors" && argc == 6) return SetColors(argv + 2);
  if (command == L"start" && argc >= 4) {
    std::wstring line = CommandLine(argv + 3, argc - 3);
    return Start(_wtoi(argv[2]), line.data());
  }
  Write(
      "usage: desktop-probe clipboard|windows|foreground|message-box|taskbar "
      "restore|minimize|close|end-session|hold|kill|set-decimal SEP|"
      "start SHOW PROGRAM [ARGS...]\n");
  return 2;
}
