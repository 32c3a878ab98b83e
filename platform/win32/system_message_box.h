#pragma once
// The error box as the system's own message box (MessageBoxW), for texts
// that box can show; ShowSystemErrorBox (platform/error_box.h) is the way to
// use it. Visible to the tests that look at the box while it is open.

#include <windows.h>

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/box_owner.h"
#include "platform/message_box.h"

namespace platform::win32 {

// The system's box neither scrolls nor limits its height: a text taller
// than the screen pushes its button off the bottom, out of reach of the
// mouse. It also measures and draws the whole text on every paint, which
// for a pasted megabyte entry stalls the program for seconds at each
// repaint. A line of the system's box holds at least 40 characters even on
// the smallest screen Windows 10 runs on (800 x 600, the box wrapping near
// half of it in a 9-point font), and 20 such lines with the title bar, the
// margins and the button take under 500 of its 560 pixels above the
// taskbar. So a text counted at 20 lines or fewer, each shown line counting
// one line per 40 UTF-16 units begun, goes to the system's box; a longer
// one to the program's own box, which scrolls and lays out only the lines
// it shows.
inline constexpr std::size_t kSystemBoxLineLength = 40;
inline constexpr std::size_t kSystemBoxMostLines = 20;
bool FitsSystemBox(std::wstring_view shown_text);

// The text the system's box shows for the content: its lines joined by
// CR LF, each quoted stretch that holds a character that can reorder text
// (a right-to-left letter, a direction mark or override) isolated from the
// box's own words (platform/message_display.h).
std::wstring SystemBoxText(const MessageBoxContent& content);

// The system's box while it is open.
struct SystemBox {
  HWND window = nullptr;  // null until the system has created it
  HWND owner = nullptr;
  MessageBoxContent content;
};
// The innermost system box open, or null.
const SystemBox* OpenSystemBox();

// The program's windows as a box sees them (platform/box_owner.h).
BoxWindowSystem<HWND> BoxWindows();

}  // namespace platform::win32
