#pragma once
// The error box: the message box with the stop icon and one OK button that
// shows the error report (captioned with the program's title) and the
// last-resort reports. Where the system has a message box of its own that
// can show the text, the error box is that one, with the system's look,
// sound, screen-reader support and Ctrl+C; otherwise it is the program's
// box (platform/message_box.h), whose Ctrl+C copies its text exactly as
// shown.

#include <string>
#include <string_view>
#include <vector>

#include "base/exception.h"
#include "platform/message_box.h"

namespace platform {

// The error report's text for a message: a full stop is added when the last
// character, compared as a string with ".", sorts after it (a letter, a
// digit, "/", ":", "?", any non-ASCII character), never after ".", a space,
// a line break, "!", ")", "," or "-". An empty message stays empty.
std::string WithFullStop(std::string message);

// Shows the box and returns once it is dismissed. `quoted` marks where the
// text quotes what the user typed (platform/message_display.h).
void ErrorBox(std::string_view caption, std::string_view text, const std::vector<TextSpan>& quoted = {});

// Shows the error box as the system's own message box, owned and placed as
// the program's box would be (platform/box_owner.h), and returns true once it
// is dismissed; returns false at once, having shown nothing, where the
// system has no such box or the text is more than it can show.
bool ShowSystemErrorBox(const MessageBoxContent& content);  // port

}  // namespace platform
