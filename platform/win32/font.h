#pragma once
// Window fonts. A description names the font it was designed with. The
// program's texts are Japanese, so the font is asked for with the Japanese
// character set: where the named face is missing, the system's font mapper
// then picks one that shows Japanese rather than one that shows boxes.

#include <windows.h>

#include <string_view>

namespace platform::win32 {

// The named font with characters `pixel_size` pixels high (the cell
// without the space above the characters, as a negative LOGFONT height).
HFONT CreateWindowFont(std::string_view name, int pixel_size);

// A text's size in the font: its width, and the height of a line (for an
// empty text, the height alone).
SIZE TextSize(HFONT font, std::wstring_view text);

// The height of "0" in the font: the measure a layout is scaled by.
int TextHeight(HFONT font);

// The system's message-box font (the non-client metrics' lfMessageFont) at
// the density (the system's for 0), or the default GUI font where the
// system has none. The caller deletes it.
HFONT CreateMessageFont(int density = 0);

}  // namespace platform::win32
