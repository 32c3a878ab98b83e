#pragma once
// The error box: the message box with the stop icon and one OK button that
// shows the error report (captioned with the program's title) and the
// last-resort reports. Ctrl+C in it copies its text exactly as shown.

#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"

namespace platform {

// The error report's text for a message: a full stop is added when the last
// character, compared as a string with ".", sorts after it (a letter, a
// digit, "/", ":", "?", any non-ASCII character), never after ".", a space,
// a line break, "!", ")", "," or "-". An empty message stays empty.
std::string WithFullStop(std::string message);

// Shows the box and returns once it is dismissed. `quoted` marks where the
// text quotes what the user typed (platform/message_display.h).
void ErrorBox(std::string_view caption, std::string_view text, const std::vector<TextSpan>& quoted = {});

}  // namespace platform
