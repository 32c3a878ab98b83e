#pragma once
// Names for screen readers where a control's own text does not say what it
// is: an entry field holds a number, and its caption is a label beside it.

#include <windows.h>

#include <string_view>

namespace platform::win32 {

// Gives the window the accessible name, through the system's annotation
// service. Nothing happens where the service is missing.
void AnnounceAs(HWND window, std::string_view name);

}  // namespace platform::win32
