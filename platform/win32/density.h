#pragma once
// The density of each monitor, where Windows knows one (Windows 10 1607 and
// later, with per-monitor awareness declared in the manifest); elsewhere the
// system's one density stands for every monitor. Looked up at run time, so
// the program still starts where these functions do not exist.

#include <windows.h>

namespace platform::win32 {

// The density the window is shown at: its monitor's; the system's where
// the system knows no other.
int WindowDensity(HWND window);

// The density of the monitor; the system's where the system knows no other.
int MonitorDensity(HMONITOR monitor);

// A system metric (SM_CXICON...) at that density.
int MetricAt(int index, int density);

// The system's message-box font at that density; false where the system
// gives none.
bool MessageFontAt(int density, LOGFONTW& font);

// The frame around a client area of `client` for a window of that style at
// that density.
RECT FrameAround(RECT client, DWORD style, DWORD ex_style, int density);

}  // namespace platform::win32
