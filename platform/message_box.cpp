#include "platform/message_box.h"

#include <utility>

#include "base/exception.h"

namespace platform {
namespace {

ClipboardWriter& CurrentClipboardWriter() {
  static ClipboardWriter writer = WriteSystemClipboard;
  return writer;
}

}  // namespace

std::string MessageBoxClipboardText(const MessageBoxContent& content) {
  if (content.copy == CopyScope::kText) return content.text;
  const std::string divider = std::string(27, '-') + "\r\n";
  return divider + content.caption + "\r\n" + divider + content.text + "\r\n" + divider + content.button + "   \r\n" +
         divider;
}

void CopyMessageBox(const MessageBoxContent& content) {
  Beep();
  const ClipboardWriter writer = CurrentClipboardWriter();
  if (!writer || !writer(MessageBoxClipboardText(content))) throw Exception("クリップボードを開くことができません");
}

ClipboardWriter SetClipboardWriter(ClipboardWriter writer) {
  return std::exchange(CurrentClipboardWriter(), std::move(writer));
}

}  // namespace platform
