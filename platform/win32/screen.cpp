#include "platform/screen.h"

#include <windows.h>

namespace platform {
namespace {

int ScreenCapability(int index, int fallback) {
  HDC dc = GetDC(nullptr);
  if (dc == nullptr) return fallback;
  const int value = GetDeviceCaps(dc, index);
  const int planes = index == BITSPIXEL ? GetDeviceCaps(dc, PLANES) : 1;
  ReleaseDC(nullptr, dc);
  return value > 0 ? value * (planes > 0 ? planes : 1) : fallback;
}

}  // namespace

// The program declares itself aware of the system's density (its manifest),
// so this is the real density, not the 96 the system would pretend.
int ScreenPixelsPerInch() { return ScreenCapability(LOGPIXELSY, 96); }

int ScreenBitsPerPixel() { return ScreenCapability(BITSPIXEL, 24); }

}  // namespace platform
