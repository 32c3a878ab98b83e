#pragma once
// The neutral interface speaks UTF-8; every Win32 call the port makes takes
// UTF-16. These convert between the two.

#include <string>
#include <string_view>

namespace platform::win32 {

// A byte that begins no well-formed UTF-8 character becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// A lone surrogate becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

}  // namespace platform::win32
