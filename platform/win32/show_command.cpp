#include "platform/show_command.h"

#include <windows.h>

namespace platform {

// What the launcher put into the process's start-up information (a
// shortcut's "Run: minimized", start /max...); the default when it gave
// none.
int StartShowCommand() {
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  GetStartupInfoW(&startup);
  return (startup.dwFlags & STARTF_USESHOWWINDOW) != 0 ? startup.wShowWindow : kShowDefault;
}

}  // namespace platform
