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

// The program declares itself aware of each monitor's density (its
// manifest), so this is the real density of the system (that of the primary
// monitor when the user logged on), not the 96 the system would pretend; a
// window that comes onto a monitor of another density is laid out again for
// it (WM_DPICHANGED).
int ScreenPixelsPerInch() { return ScreenCapability(LOGPIXELSY, 96); }

int ScreenBitsPerPixel() { return ScreenCapability(BITSPIXEL, 24); }

}  // namespace platform
