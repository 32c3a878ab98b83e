#include "platform/win32/wide_text.h"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace platform::win32 {
namespace {

// The Win32 conversions count in ints; a longer text is converted in pieces
// cut at a whole character.
constexpr std::size_t kPiece = INT_MAX / 4;

}  // namespace

std::wstring Widen(std::string_view utf8) {
  std::wstring wide;
  while (!utf8.empty()) {
    std::size_t length = std::min(utf8.size(), kPiece);
    while (length < utf8.size() && (static_cast<unsigned char>(utf8[length]) & 0xC0) == 0x80) --length;
    const int size = static_cast<int>(length);
    const int needed = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    if (needed <= 0) throw std::runtime_error("text that cannot be converted to UTF-16");
    const std::size_t at = wide.size();
    wide.resize(at + static_cast<std::size_t>(needed));
    MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data() + at, needed);
    utf8.remove_prefix(length);
  }
  return wide;
}

std::string Narrow(std::wstring_view utf16) {
  std::string narrow;
  while (!utf16.empty()) {
    std::size_t length = std::min(utf16.size(), kPiece);
    if (length < utf16.size() && IS_HIGH_SURROGATE(utf16[length - 1])) --length;
    const int size = static_cast<int>(length);
    const int needed = WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    if (needed <= 0) throw std::runtime_error("text that cannot be converted to UTF-8");
    const std::size_t at = narrow.size();
    narrow.resize(at + static_cast<std::size_t>(needed));
    WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data() + at, needed, nullptr, nullptr);
    utf16.remove_prefix(length);
  }
  return narrow;
}

}  // namespace platform::win32
