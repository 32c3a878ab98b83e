#include "platform/error_box.h"

#include "platform/message_box.h"
#include "platform/utf8.h"

namespace platform {

std::string WithFullStop(std::string message) {
  // Compared as strings, byte by byte as unsigned values: every non-ASCII
  // character begins with a byte of 0xC0 or more and so sorts after ".".
  if (!message.empty() && LastUtf8Character(message) > std::string_view(".")) message += '.';
  return message;
}

void ErrorBox(std::string_view caption, std::string_view text, const std::vector<TextSpan>& quoted) {
  const MessageBoxContent content{.caption = std::string(caption),
                                  .text = std::string(text),
                                  .quoted = quoted,
                                  .icon = MessageIcon::kStop,
                                  .copy = CopyScope::kText};
  if (!ShowSystemErrorBox(content)) ShowMessageBox(content);
}

}  // namespace platform
