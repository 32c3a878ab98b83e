#pragma once
// The two kinds of message box the program shows, as the box tests of every
// port open them.

#include <string>

#include "platform/message_box.h"

namespace box_contents {

// The result message: a carriage return between its two lines, full-width
// spaces inside them.
inline const std::string kResultMessage = "あなたのＨＣは\r   19　　です";

// The result dialog: no icon; Ctrl+C copies the whole box.
inline platform::MessageBoxContent ResultBox(const std::string& text, const std::string& caption = "kotorina",
                                             const std::string& button = "OK") {
  return {.caption = caption,
          .text = text,
          .icon = platform::MessageIcon::kNone,
          .copy = platform::CopyScope::kWholeBox,
          .button = button};
}

// The error box: the stop icon; Ctrl+C copies the text alone.
inline platform::MessageBoxContent ErrorBoxContent(const std::string& caption, const std::string& text) {
  return {.caption = caption,
          .text = text,
          .icon = platform::MessageIcon::kStop,
          .copy = platform::CopyScope::kText,
          .button = "OK"};
}

}  // namespace box_contents
