#pragma once
// How a box shows a message that may quote what the user typed, line by
// line. What is shown differs from the message in three ways only; the
// message itself is what the box copies.
//  - Every line end of the message (CR LF, CR, LF, and the other characters
//    that end a paragraph: U+2029, NEL, U+001C to U+001E) ends a shown line
//    and shows nothing of itself.
//  - A line longer than the box asks for is shown as several, broken after
//    a space near that length where there is one, else at it, never inside
//    a character nor before a combining mark or around a joiner. A text view
//    that lays out only the lines it shows then stays quick for a pasted
//    text of any length.
//  - Each quoted stretch is shown isolated from the words around it on every
//    line it touches, between U+2068 FIRST STRONG ISOLATE and U+2069 POP
//    DIRECTIONAL ISOLATE, so that no direction mark or override in it
//    (U+202E, say) can reorder the message's own words. One more isolate is
//    opened for each isolate end of its own that it did not open, and one
//    more closed for each isolate it opens and leaves open, so that the
//    quote can neither close ours nor outlast it.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"

namespace platform {

struct ShownLine {
  std::string text;              // UTF-8, isolate marks included
  std::size_t message_from = 0;  // the bytes of the message it shows
  std::size_t message_to = 0;
  bool ends_message_line = false;  // a line end of the message follows it
};

// The lines a box shows for `message` (UTF-8), whose `quoted` stretches (in
// bytes, in order) quote the user's text; a stretch that does not lie within
// the message, or overlaps the one before, is shown as it is. A line holds
// at most `longest_line` characters (none for 0) unless no place to break it
// comes within twice that. There is always at least one line.
std::vector<ShownLine> ShownLines(std::string_view message, const std::vector<TextSpan>& quoted,
                                  std::size_t longest_line = 0);

}  // namespace platform
