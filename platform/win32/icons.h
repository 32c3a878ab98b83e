#pragma once
// The program's icon for its windows: the big one (title bars at the
// system's icon size, Alt+Tab, the taskbar entry) is MAINICON, the small
// one the rendering drawn at the system's small-icon size.

#include <windows.h>

#include "platform/application.h"

namespace platform::win32 {

struct ProgramIcons {
  HICON big = nullptr;
  HICON small = nullptr;
  bool owns_big = false;  // false for the module's shared MAINICON
};

// MAINICON from the executable's resources, or, in a program without it,
// the icon file the identity carries; the small icon from the rendering of
// the small-icon size (a PNG, which the system reads itself), or else the
// big one scaled by the system.
ProgramIcons LoadProgramIcons(const ProgramIdentity& identity);
void DestroyProgramIcons(const ProgramIcons& icons);

}  // namespace platform::win32
