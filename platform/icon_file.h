#pragma once
// Reading an .ico file: its largest image as pixels with transparency.
// Decoded here rather than by the system, so the icon is the same on every
// system and needs no image plug-in.

#include <cstdint>
#include <span>

#include "platform/bitmap.h"

namespace platform {

// Decodes the largest image of an .ico file, a 4-bit-per-pixel bitmap with
// its 1-bit mask (transparent pixels get alpha 0). An empty bitmap for data
// that is not such an icon.
Bitmap DecodeIconFile(std::span<const std::uint8_t> data);

}  // namespace platform
