#pragma once
// What the program needs to know of the screen.

#include "platform/geometry.h"

namespace platform {

// The density windows are laid out for: the screen's logical dots per inch.
int ScreenPixelsPerInch();  // port

// Bits per pixel of the display pictures are shown on.
int ScreenBitsPerPixel();  // port

}  // namespace platform
