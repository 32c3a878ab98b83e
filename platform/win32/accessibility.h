#pragma once
// Names for screen readers where a control's own text does not say what it
// is: an entry field holds a number, and its caption is a label beside it.
//
// COM and the accessibility libraries start when a screen reader first asks
// a window of ours (WM_GETOBJECT), not at start-up: without one they are
// never needed, and under wine loading them delays the first picture.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::win32 {

// Gives each window its accessible name, through the system's annotation
// service, asked for once for them all (under wine, asking costs as much as
// building a control). The names are kept until accessibility starts, and
// given then; afterwards at once. Nothing happens where the service is
// missing.
void AnnounceAs(const std::vector<std::pair<HWND, std::string>>& names);

// Starts COM on this (the user interface) thread and gives the names kept
// so far; the first call only does anything. Every window of ours calls it
// before answering WM_GETOBJECT, whatever object is asked for, so that the
// names are there by the time any client reads them.
void StartAccessibility();

// Ends what StartAccessibility started, when the program ends.
void StopAccessibility() noexcept;

}  // namespace platform::win32
