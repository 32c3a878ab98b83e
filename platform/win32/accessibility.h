#pragma once
// Names for screen readers where a control's own text does not say what it
// is: an entry field holds a number, and its caption is a label beside it.

#include <windows.h>

#include <string>
#include <utility>
#include <vector>

namespace platform::win32 {

// Gives each window its accessible name, through the system's annotation
// service, asked for once for them all (under wine, asking costs as much as
// building a control). Nothing happens where the service is missing.
void AnnounceAs(const std::vector<std::pair<HWND, std::string>>& names);

}  // namespace platform::win32
