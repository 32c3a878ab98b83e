#include "platform/text_scroll.h"

#include <algorithm>

namespace platform {

TextScroll::TextScroll(int content, int view, int line, int position)
    : content_(std::max(0, content)), view_(std::max(0, view)), line_(std::max(1, line)) {
  To(position);
}

int TextScroll::Most() const { return std::max(0, content_ - view_); }

bool TextScroll::To(int position) {
  position = std::clamp(position, 0, Most());
  if (position == position_) return false;
  position_ = position;
  return true;
}

bool TextScroll::ByLines(int lines) { return To(position_ + lines * line_); }

bool TextScroll::ByPages(int pages) { return To(position_ + pages * std::max(line_, view_ - line_)); }

bool TextScroll::ContentChanged(int content) {
  const bool at_end = AtEnd();
  content_ = std::max(0, content);
  const int before = position_;
  position_ = at_end ? Most() : std::min(position_, Most());
  return position_ != before;
}

BoxKeyAction PressBoxKey(const KeyStroke& stroke, TextScroll* scroll) {
  if (stroke.control || stroke.alt) return BoxKeyAction::kNotTheBoxs;
  switch (stroke.key) {
    case ControlKey::kEnter:
    case ControlKey::kEscape:
      return BoxKeyAction::kEndsTheBox;
    case ControlKey::kTab:
      return BoxKeyAction::kTaken;
    case ControlKey::kUp:
    case ControlKey::kDown:
    case ControlKey::kPageUp:
    case ControlKey::kPageDown:
    case ControlKey::kHome:
    case ControlKey::kEnd:
      break;
    default:
      return BoxKeyAction::kNotTheBoxs;
  }
  if (scroll != nullptr) {
    switch (stroke.key) {
      case ControlKey::kUp:
        scroll->ByLines(-1);
        break;
      case ControlKey::kDown:
        scroll->ByLines(1);
        break;
      case ControlKey::kPageUp:
        scroll->ByPages(-1);
        break;
      case ControlKey::kPageDown:
        scroll->ByPages(1);
        break;
      case ControlKey::kHome:
        scroll->ToTop();
        break;
      default:
        scroll->ToEnd();
        break;
    }
  }
  return BoxKeyAction::kTaken;
}

}  // namespace platform
