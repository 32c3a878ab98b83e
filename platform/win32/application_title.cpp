#include "platform/application_title.h"

#include <windows.h>

#include <string>

#include "platform/win32/wide_text.h"

namespace platform {
namespace {

// The executable's path as the system holds it, UTF-16, however long.
std::wstring ModulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length == 0) return {};
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    // Cut to fit: ask again with room to spare.
    path.resize(path.size() * 2);
  }
}

// Windows paths in the ANSI code page, with "\" between the folders. A
// double-byte character is one character, whatever its second byte: in code
// page 932 the second byte of ソ (83 5C) is the backslash's code.
std::size_t AnsiCharacterLength(std::string_view text) {
  if (text.empty()) return 0;
  return text.size() >= 2 && IsDBCSLeadByteEx(CP_ACP, static_cast<BYTE>(text[0])) ? 2 : 1;
}

// The system's ANSI lower-casing, as a program in that code page gets it.
std::string AnsiLowerCase(std::string_view text) {
  std::string lower(text);
  if (!lower.empty()) CharLowerBuffA(lower.data(), static_cast<DWORD>(lower.size()));
  return lower;
}

constexpr PathCodePage kAnsiPaths = {'\\', AnsiCharacterLength, AnsiLowerCase};

std::string ToAnsi(std::wstring_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int needed = WideCharToMultiByte(CP_ACP, 0, text.data(), size, nullptr, 0, nullptr, nullptr);
  if (needed <= 0) return {};
  std::string ansi(static_cast<std::size_t>(needed), '\0');
  WideCharToMultiByte(CP_ACP, 0, text.data(), size, ansi.data(), needed, nullptr, nullptr);
  return ansi;
}

std::wstring FromAnsi(std::string_view text) {
  if (text.empty()) return {};
  const int size = static_cast<int>(text.size());
  const int needed = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
  if (needed <= 0) return {};
  std::wstring wide(static_cast<std::size_t>(needed), L'\0');
  MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), needed);
  return wide;
}

}  // namespace

// The path in the ANSI code page, as it stands: it is converted from the
// system's UTF-16 straight to ANSI, never from OEM to ANSI, which would
// garble every non-ASCII character of a path that is ANSI already.
std::string ExecutablePath() { return ToAnsi(ModulePath()); }

std::string TitleFromExecutablePath(std::string_view executable_path) {
  return win32::Narrow(FromAnsi(DeriveApplicationTitle(executable_path, kAnsiPaths)));
}

std::string ExecutableFileName() {
  const std::wstring path = ModulePath();
  const auto separator = path.find_last_of(L"\\/");
  return win32::Narrow(separator == std::wstring::npos ? path : path.substr(separator + 1));
}

}  // namespace platform
