#include "platform/locale_settings.h"

#include <windows.h>

#include <optional>
#include <string>

namespace platform {
namespace {

// One UTF-16 unit as UTF-8; "" for anything else.
std::string OneCharacter(std::wstring_view setting) {
  if (setting.size() != 1) return "";
  char utf8[4];
  const int length =
      WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, setting.data(), 1, utf8, sizeof utf8, nullptr, nullptr);
  return length > 0 ? std::string(utf8, static_cast<size_t>(length)) : std::string();
}

// The user's own setting, where the regional settings keep it. Read from
// there rather than through GetLocaleInfoEx alone: wine answers that call
// from a cache of its own process, so a change made in the regional
// settings (another process) would reach the program only at its next
// start. Nothing when the user has no setting of their own.
std::optional<std::wstring> UserSetting() {
  wchar_t buffer[8];
  DWORD size = sizeof buffer;
  const LSTATUS status = RegGetValueW(HKEY_CURRENT_USER, L"Control Panel\\International", L"sDecimal", RRF_RT_REG_SZ,
                                      nullptr, buffer, &size);
  // A value too long for the buffer is no one character either.
  if (status == ERROR_MORE_DATA) return std::wstring(L"..");
  if (status != ERROR_SUCCESS) return std::nullopt;
  return std::wstring(buffer);
}

// The user's locale's own separator. The buffer holds one UTF-16 unit and
// the terminator: a longer setting (or a character outside the Basic
// Multilingual Plane) makes the call fail; an empty one returns the
// terminator alone.
std::wstring LocaleSetting() {
  wchar_t buffer[2];
  const int length = GetLocaleInfoEx(LOCALE_NAME_USER_DEFAULT, LOCALE_SDECIMAL, buffer, 2);
  return length == 2 ? std::wstring(buffer, 1) : std::wstring();
}

}  // namespace

std::string SystemDecimalSeparator() {
  const std::optional<std::wstring> user = UserSetting();
  return OneCharacter(user ? *user : LocaleSetting());
}

}  // namespace platform
