#pragma once
// The start state a launcher may ask of a program's main window, as the
// classic show-command numbers.

#include "platform/form_description.h"

namespace platform {

inline constexpr int kShowMaximized = 3;
inline constexpr int kShowMinimizedNoActivate = 7;
inline constexpr int kShowDefault = 10;

// The show command this process was started with; kShowDefault where the
// system hands a process none.
int StartShowCommand();  // port

// The state the main window opens in: maximized for 3 (its size stays as
// stored), minimized for 7, and the stored state for anything else.
WindowState InitialWindowState(int show_command, WindowState stored);

}  // namespace platform
