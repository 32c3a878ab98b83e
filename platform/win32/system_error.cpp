#include "platform/win32/system_error.h"

#include <string>

#include "platform/win32/wide_text.h"

namespace platform::win32 {

Exception SystemError(const char* call, DWORD code) {
  std::string message = std::string(call) + " failed";
  wchar_t* text = nullptr;
  const DWORD length =
      FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
                     nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring reason = length > 0 && text != nullptr ? std::wstring(text, length) : std::wstring();
  if (text != nullptr) LocalFree(text);
  while (!reason.empty() && (reason.back() == L'\n' || reason.back() == L'\r' || reason.back() == L' ')) {
    reason.pop_back();
  }
  message += " (" + std::to_string(code) + (reason.empty() ? "" : ": " + Narrow(reason)) + ")";
  return Exception(message);
}

}  // namespace platform::win32
