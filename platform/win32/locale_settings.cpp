#include "platform/locale_settings.h"

#include <windows.h>

#include <string>

namespace platform {
namespace {

std::string& Separator() {
  static std::string separator = ".";
  return separator;
}

// The user's regional setting, or "" when it is not exactly one character.
// The buffer holds one UTF-16 unit and the terminator: a longer setting
// (or a character outside the Basic Multilingual Plane) makes the call fail;
// an empty one returns the terminator alone.
std::string UserDecimalSeparator() {
  wchar_t buffer[2];
  if (GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 2) != 2) return "";
  char utf8[4];
  const int length = WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, buffer, 1, utf8, sizeof utf8, nullptr, nullptr);
  return length > 0 ? std::string(utf8, static_cast<size_t>(length)) : std::string();
}

}  // namespace

void ReadDecimalSeparator() {
  std::string separator = UserDecimalSeparator();
  Separator() = separator.empty() ? std::string(".") : std::move(separator);
}

const std::string& DecimalSeparator() { return Separator(); }

}  // namespace platform
