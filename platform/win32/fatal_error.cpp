#include "platform/fatal_error.h"

#include <windows.h>

#include "platform/win32/window_class.h"

namespace platform {

// The box needs its window classes and a desktop to open on; without a
// display (wine with none) the desktop is there but no window can be
// created, which the box itself then finds out, after the report has gone to
// standard error.
bool CanShowMessageBox() {
  try {
    win32::RegisterMessageBoxClasses();
    return GetDesktopWindow() != nullptr;
  } catch (...) {
    return false;
  }
}

}  // namespace platform
