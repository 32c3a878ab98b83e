#pragma once
// What the C++ library of Debian's emscripten (libc++ 14) lacks of C++20 and
// of <charconv>, and the program uses: std::bit_cast, and std::to_chars for a
// double in the general format at a given precision. The web build includes
// this ahead of every source file; with a library that has them, it adds
// nothing.

#if defined(__cplusplus) && defined(__EMSCRIPTEN__)
#include <version>
#endif
#if defined(__cplusplus) && defined(__EMSCRIPTEN__) && defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 15000

#include <bit>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <type_traits>

namespace std {

#if !defined(__cpp_lib_bit_cast)
template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> && is_trivially_copyable_v<From>) constexpr To
    bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}
#endif

// The general format at a precision is, by definition, printf's %.*g in the
// C locale; emscripten's printf (musl's) rounds correctly, and a page's C
// library never changes its locale.
inline to_chars_result to_chars(char* first, char* last, double value, chars_format format, int precision) {
  if (format != chars_format::general) return {last, errc::value_too_large};
  char buffer[64];
  const int length = std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
  if (length < 0 || length >= static_cast<int>(sizeof buffer) || length > last - first)
    return {last, errc::value_too_large};
  std::memcpy(first, buffer, static_cast<size_t>(length));
  return {first + length, errc{}};
}

}  // namespace std

#endif
