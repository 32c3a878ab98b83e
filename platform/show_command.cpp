#include "platform/show_command.h"

namespace platform {

WindowState InitialWindowState(int show_command, WindowState stored) {
  switch (show_command) {
    case kShowMaximized:
      return WindowState::kMaximized;
    case kShowMinimizedNoActivate:
      return WindowState::kMinimized;
    default:
      return stored;
  }
}

}  // namespace platform
