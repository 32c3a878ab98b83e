#pragma once
// The program's title: the executable's file name without its extensions,
// the first character as it stands and the rest in lower case. It labels the
// taskbar entry and is the caption of the program's message boxes.

#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

// The longest title, in bytes.
inline constexpr std::size_t kMaxTitleBytes = 255;

// How a path is written in the system's code page.
struct PathCodePage {
  char separator;  // between folders
  // The length in bytes of the whole character that begins at text[0]
  // (never 0 for a non-empty text).
  std::size_t (*character_length)(std::string_view text);
  // The text in lower case, in the same code page.
  std::string (*lower_case)(std::string_view text);
};

// Derives the title from the executable's full path: the part after the last
// separator, cut at its first ".", lower-cased from its second character on,
// and cut to kMaxTitleBytes at a character boundary. The separator and the
// "." are found by whole characters, so a byte of their value inside a
// multi-byte character is neither. The limit applies to the title, not to
// the folders above the file: a program installed deep down a long path
// keeps its proper name.
std::string DeriveApplicationTitle(std::string_view executable_path, const PathCodePage& code_page);

// The executable's full path as the system reports it, in the system's code
// page.
std::string ExecutablePath();  // port

// The title for that path, derived in the system's code page and given in
// UTF-8.
std::string TitleFromExecutablePath(std::string_view executable_path);  // port

// The executable's file name, e.g. "kotorina" for /usr/bin/kotorina; UTF-8.
std::string ExecutableFileName();  // port

}  // namespace platform
