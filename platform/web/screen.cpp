#include "platform/screen.h"

namespace platform {

// A page lays out in CSS pixels, 96 to the inch by definition; the browser
// maps them onto the screen's own.
int ScreenPixelsPerInch() { return 96; }

// Every browser paints in true colour.
int ScreenBitsPerPixel() { return 24; }

}  // namespace platform
