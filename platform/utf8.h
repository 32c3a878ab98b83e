#pragma once
// Stepping through UTF-8 text by whole characters. A byte that does not
// begin a well-formed character counts as a character of its own, so that
// no byte is ever lost or split off.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// Length in bytes of the whole character that begins at text[0]; 0 for an
// empty text.
std::size_t Utf8CharacterLength(std::string_view text);

// The code point of the whole character that begins at text[0]; U+FFFD for
// a byte that begins no well-formed character, 0 for an empty text.
char32_t Utf8CodePoint(std::string_view text);

// The last whole character of the text; empty for an empty text.
std::string_view LastUtf8Character(std::string_view text);

// Appends the character's UTF-8 encoding.
void AppendUtf8(std::string& out, char32_t character);

}  // namespace platform
